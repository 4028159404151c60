-- Indexes for the columns the browsers and look-ups search the big tables by,
-- and the key of LISTAZRT. Safe to run again on a database that has them.

-- Sales documents by number: the browse window's search box (a typed prefix,
-- any case) and an exact number.
create index if not exists idx_nagldokrozch_nrdok on nagldokrozch (nrdok);
create index if not exists idx_nagldokrozch_nrdokupper on nagldokrozch (upper(nrdok::text) text_pattern_ops);
-- The documents that refer to one (corrections, invoices of delivery notes,
-- the car-wash review's corrected amounts).
create index if not exists idx_nagldokrozch_dotyczy on nagldokrozch (dotyczydokid, typdok);
-- The headers of a sale number.
create index if not exists idx_nagldokrozch_nrtrans on nagldokrozch (nrtransakcji);
-- A vehicle's last documents (its odometer reading).
create index if not exists idx_nagldokrozch_autodata on nagldokrozch (idauto, data);
-- Documents of every kind by period, newest first.
create index if not exists idx_nagldokrozch_dataid on nagldokrozch (data, id);
-- Document lines of one goods item (the item's issues, the label's lowest price).
create index if not exists idx_pozdokrozch_poztow on pozdokrozch (poztowid);
-- The item card's checks that a name and an index are not taken.
create index if not exists idx_poztow_nazwa on poztow (nazwa);
create index if not exists idx_poztow_indtow on poztow (indtow);
-- The contractor card's check that a logo is not taken.
create index if not exists idx_kontrahent_logo on kontrahent (logo);

-- LISTAZRT: the import writes every row with key 0; the trigger gives each its
-- own. Rows kept with 0 (or sharing a key) are numbered once; nothing refers to
-- the key, and the next import replaces the list anyway.
create sequence if not exists seq_listazrt;
do $$
declare
  top bigint;
begin
  select max(listazrtid) into top from listazrt;
  if coalesce(top, 0) > 0 then
    perform setval('seq_listazrt', greatest(top, (select last_value from seq_listazrt)));
  end if;
  update listazrt l set listazrtid = nextval('seq_listazrt')
   where coalesce(l.listazrtid, 0) = 0
      or exists (select 1 from listazrt o where o.listazrtid = l.listazrtid and o.ctid < l.ctid);
  if not exists (select 1 from pg_constraint where conrelid = 'listazrt'::regclass and contype = 'p') then
    alter table listazrt add primary key (listazrtid);
  end if;
end $$;
create or replace trigger trig_listazrt_bins before insert on listazrt
  for each row when (new.listazrtid is null or new.listazrtid = 0)
  execute function vask_fill_key('seq_listazrt', 'listazrtid');
