-- The goods catalogue lists the net purchase price and the margin of an
-- item's analytics row.
alter table analitykapoztow add column if not exists cenazakupnetto numeric(14,4);
alter table analitykapoztow add column if not exists marza numeric(14,4);
