-- Warehouse branches of documents; payer of a transaction.
alter table if exists nagldokrozch add column if not exists oddzialmagazynid integer;
alter table if exists nagldokprzych add column if not exists oddzialmagazynid integer;
alter table if exists nagldokprzychs add column if not exists oddzialmagazynid integer;
alter table if exists nagltr add column if not exists platnikid integer;
alter table if exists nagltr add column if not exists nip varchar(20);

create table if not exists oddzialmagazyn (
  id integer,
  aktywny integer default 0,
  nazwa varchar(500),
  nazwaskr varchar(50),
  symbol varchar(50),
  kod varchar(50),
  constraint pk_oddzialm primary key (id),
  constraint chk_oddzialm check (aktywny in (0, 1))
);
create sequence if not exists seq_oddzialmagazyn start with 1 increment by 1 cache 20;
create or replace trigger trig_oddzialmagazyn_bins before insert on oddzialmagazyn
  for each row execute function vask_fill_key_guarded('seq_oddzialmagazyn');
-- An empty default is NULL (empty text is stored as NULL): no default.
alter table if exists kontrahent alter column nip type varchar(20);
alter table if exists kontrahent alter column nip drop default;
alter table if exists kontrahent alter column regon type varchar(20);
alter table if exists kontrahent alter column regon drop default;
