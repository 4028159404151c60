-- Indexes for the columns the browsers and look-ups search the big tables by,
-- and the key of LISTAZRT. Safe to run again on a database that has them.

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
