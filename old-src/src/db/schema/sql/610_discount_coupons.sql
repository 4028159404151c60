-- Discount coupons and the amounts used of them on sales-document positions.
alter table if exists poztow add column if not exists ulubiony integer default 0;
alter table if exists poztow add column if not exists kuponyrabatowe integer default 0;
alter table if exists grupypoztow add column if not exists kuponyrabatowe integer default 0;

create table if not exists kuponyrabatowe (
  kuponyrabatoweid integer,
  kod varchar(40) not null,
  datadodania timestamp not null,
  kwota numeric(10,2) not null,
  dowykorzystania numeric(10,2),
  constraint pk_kuponyrabatoweid primary key (kuponyrabatoweid)
);
create sequence if not exists seq_kuponyrabatowe;
create or replace trigger trig_kuponyrabatowe_bins before insert on kuponyrabatowe
  for each row execute function vask_fill_key_guarded('seq_kuponyrabatowe', 'kuponyrabatoweid');
create index if not exists idx_kr_koddatawyk on kuponyrabatowe (kod, dowykorzystania);
create index if not exists idx_kr_upperkoddatawyk on kuponyrabatowe (upper(kod), dowykorzystania);

create table if not exists kuponyrabatowepozdokrozch (
  kuponyrabatoweid integer,
  pozdokrozchid integer,
  kwota numeric(10,2) not null,
  constraint pk_kuponyrabatowepozdokrozchid primary key (kuponyrabatoweid, pozdokrozchid)
);
create index if not exists idx_krpdr_pozdokrozchid on kuponyrabatowepozdokrozch (pozdokrozchid, kuponyrabatoweid);
