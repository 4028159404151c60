-- The station's copies of head-office records keep the head office's key
-- (0: a record of the station's own); FLG bit 1 marks goods the head office
-- removed while the station still had them in stock.
alter table dzialypoztow add column if not exists centralaid integer default 0;
alter table grupypoztow add column if not exists centralaid integer default 0;
alter table miary add column if not exists centralaid integer default 0;
alter table miaryzal add column if not exists centralaid integer default 0;
alter table poztow add column if not exists flg integer default 0;
create index if not exists idx_dzialypoztow_centralaid on dzialypoztow (centralaid);
create index if not exists idx_grupypoztow_centralaid on grupypoztow (centralaid);
create index if not exists idx_miary_centralaid on miary (centralaid);
create index if not exists idx_miaryzal_centralaid on miaryzal (centralaid);
create index if not exists idx_poztow_centralaid on poztow (centralaid);
