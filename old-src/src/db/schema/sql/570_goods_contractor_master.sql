-- The notes of goods items, the set and recipe columns of item components and
-- the discount stop limits of contractors. Written with "if not exists", so
-- the file may run over a database that has some of them already.

-- One optional row per goods item: id is the item's POZTOW.ID.
create table if not exists dodpoztow (
  id integer primary key,
  memo varchar(400)
);

-- A set's components carry their price in the set (currency units with
-- decimals, not hundredths) and whether that price is forced ("1").
alter table defpoztow add column if not exists cenasprz numeric(14,4);
alter table defpoztow add column if not exists wymuscene char(1);
alter table defpoztow add column if not exists centralaid integer default 0;
create sequence if not exists seq_defpoztow;
-- A key given as 0 or NULL comes from the sequence; a negative key (a
-- workstation's working copy of a set) is kept as it is.
do $$
begin
  if not exists (select 1 from pg_trigger where tgname = 'trig_defpoztow_bins') then
    create or replace trigger trig_defpoztow_bins before insert on defpoztow
      for each row execute function vask_fill_key_guarded('seq_defpoztow');
  end if;
end $$;
create index if not exists idx_defpoztow_poztowid on defpoztow (poztowid);

-- Stop limits of the fixed and the variable discount: a switch (1 on) and an
-- amount in zloty each. Not part of the contractor record.
alter table kontrahent add column if not exists maxlimit4rabatstalyon integer default 0;
alter table kontrahent add column if not exists maxlimit4rabatstaly numeric(14,2) default 0;
alter table kontrahent add column if not exists maxlimit4rabatzmiennyon integer default 0;
alter table kontrahent add column if not exists maxlimit4rabatzmienny numeric(14,2) default 0;
