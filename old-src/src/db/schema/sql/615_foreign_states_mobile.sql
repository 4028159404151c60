-- States of documents in outside systems, discount limits, contractor change
-- history, goods price lists and mobile-payment transactions.
alter table if exists nagldokrozch add column if not exists standokumentu2 integer default 0;
alter table if exists nagldokrozch add column if not exists nrkartatransakcja varchar(20);
alter table if exists nagldokrozch add column if not exists stanobcy integer;
create index if not exists idx_ndr_status on nagldokrozch (stanobcy, data);
alter table if exists nagltr add column if not exists stanobcy integer;
create index if not exists idx_nt_status on nagltr (stanobcy);
alter table if exists nagldokprzych add column if not exists stanobcy integer;
create index if not exists idx_ndp_status on nagldokprzych (stanobcy, data);
alter table if exists nagldokprzychs add column if not exists stanobcy integer;
create index if not exists idx_ndps_status on nagldokprzychs (stanobcy, datawyst);
alter table if exists nagldokkasa add column if not exists stanobcy integer;
create index if not exists idx_ndk_status on nagldokkasa (stanobcy, data);
alter table if exists naglkorprzych add column if not exists stanobcy integer;
create index if not exists idx_ndpk_status on naglkorprzych (stanobcy, data);
alter table if exists rabaty add column if not exists opcje integer;
alter table if exists rabaty add column if not exists rabatnazwa varchar(200);
alter table if exists rabaty add column if not exists licznik integer;
alter table if exists rabaty add column if not exists limituzyc integer;
alter table if exists aktor add column if not exists poziomuprawnien integer;
alter table if exists dodkontrah add column if not exists kontrahentid integer;
alter table if exists dodkontrah add column if not exists opcje integer;
alter table if exists dodkontrah add column if not exists data timestamp default localtimestamp;
alter table if exists dodkontrah add column if not exists uzytkownikid integer;
alter table if exists dodkontrah add column if not exists uzytkowniknazwa varchar(100);
alter table if exists dodkontrah add column if not exists stanowisko varchar(50);
alter table if exists dodkontrah add column if not exists aplikacja varchar(20);
alter table if exists dodkontrah add column if not exists wartosc integer;
alter table if exists operlog add column if not exists dane varchar(2000);
alter table if exists kuponyrabatowe add column if not exists recid integer;
alter table if exists kuponyrabatowe add column if not exists tableid integer;
alter table if exists dispstate add column if not exists ownerid integer default 0;
alter table if exists dispstate add column if not exists substate integer default 0;
alter table if exists tank_tr add column if not exists dok_nagldokrozchid integer default 0;
alter table if exists tank_tr add column if not exists walutacenazak numeric(10,4) default 0;
alter table if exists tank_tr add column if not exists kontrahentid integer default 0;
alter table if exists tank_tr add column if not exists autoid integer default 0;
alter table if exists tank_tr add column if not exists nrkartylojal varchar(20);
alter table if exists doknrgnr add column if not exists miesiac numeric(9,0) default 0;
alter table if exists doknrgnr add column if not exists rok numeric(9,0) default 0;
alter table if exists doknrgnr add column if not exists rodzaj numeric(9,0) default 0;

create table if not exists poztowcennik (
  poztowid integer not null,
  datastart timestamp not null,
  cena numeric(10,2) not null,
  operatorid integer default 1,
  constraint pk_poztowcennik primary key (poztowid, datastart)
);

create table if not exists tmob (
  id integer,
  stan integer,
  transakcjaid varchar(128),
  kontrahentid integer,
  dokid integer,
  typdok integer,
  data timestamp,
  dispid integer,
  wazid integer,
  poztowid integer,
  ilosc numeric(12,4),
  cena numeric(12,4),
  cenaprzedrabatem numeric(12,4),
  errorcode varchar(128),
  errorinfo varchar(255),
  constraint pk_tmob primary key (id)
);
create index if not exists idxtmob_trid on tmob (transakcjaid);
create index if not exists idxtmob_data on tmob (data);
create sequence if not exists seq_tmob start with 1 increment by 1 cache 5;
create or replace trigger trig_tmob_bins before insert on tmob
  for each row execute function vask_fill_key_guarded('seq_tmob');
alter table if exists tank_tr alter column wydrukparag type varchar(1024);
