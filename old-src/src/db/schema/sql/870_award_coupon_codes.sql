-- A coupon code names one coupon: two award issues at one moment must not
-- hand out the same code. A station that already holds coupons of one code
-- keeps them as they are (they may be in customers' hands, and the tills
-- find a coupon by its code); the index leaves out all of them but the
-- first, so every code still names one indexed coupon and no new coupon can
-- take a code in use.
do $$
declare
  pozostale text;
begin
  if not exists (select 1 from pg_indexes where schemaname = current_schema() and indexname = 'uq_kuponyrabatowe_kod') then
    select string_agg(k.kuponyrabatoweid::text, ',' order by k.kuponyrabatoweid) into pozostale
      from kuponyrabatowe k
     where exists (select 1 from kuponyrabatowe o
                    where o.kod = k.kod and o.kuponyrabatoweid < k.kuponyrabatoweid);
    if pozostale is null then
      create unique index uq_kuponyrabatowe_kod on kuponyrabatowe (kod);
    else
      execute format('create unique index uq_kuponyrabatowe_kod on kuponyrabatowe (kod)'
                     ' where kuponyrabatoweid not in (%s)', pozostale);
    end if;
  end if;
end $$;
