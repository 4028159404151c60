-- A coupon code names one coupon: two award issues at one moment must not
-- hand out the same code.
create unique index if not exists uq_kuponyrabatowe_kod on kuponyrabatowe (kod);
