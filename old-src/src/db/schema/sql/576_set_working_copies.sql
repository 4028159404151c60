-- The working copy of a set carries the negated keys of the rows it copies,
-- one copy per workstation (POZTOWID = -workstation), so two workstations
-- editing one set hold the same negative keys: keys are unique among the
-- sets' own rows and within each copy.
alter table defpoztow drop constraint if exists defpoztow_pkey;
alter table defpoztow alter column id set not null;
create unique index if not exists idx_defpoztow_id on defpoztow (id) where poztowid >= 0;
create unique index if not exists idx_defpoztow_kopia on defpoztow (poztowid, id);
