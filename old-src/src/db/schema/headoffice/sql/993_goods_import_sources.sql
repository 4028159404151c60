-- The goods catalogue as the head office gives it to its stations: this file
-- is the contract between the two. A station reads these tables and views
-- only (its login gets SELECT on them and nothing else) and never joins them
-- with its own database. Every record carries its change date (Data or
-- DATAH); a station reads what changed since its last import, so the head
-- office must stamp every change it makes. The keys are the head office's
-- own; the station keeps them in CENTRALAID of its copies. A record that the
-- head office withdraws stays, with its active flag cleared.

-- VAT rates: Wartosc in per cent (23 for 23 %), Symbol the rate's bit.
create table if not exists vat (
  vatid integer primary key,
  symbol integer not null,
  wartosc numeric(8,4) not null default 0,
  aktywny integer not null default 1,
  data timestamp not null default localtimestamp
);
create index if not exists idx_vat_data on vat (data);

create table if not exists poztowdzial (
  poztowdzialid integer primary key,
  nazwa varchar(30),
  aktywny integer not null default 1,
  data timestamp not null default localtimestamp
);
create index if not exists idx_poztowdzial_data on poztowdzial (data);

-- Goods groups (key id): their number, department and change date.
alter table poztowgrupa add column if not exists numer integer default 0;
alter table poztowgrupa add column if not exists aktywny integer not null default 1;
alter table poztowgrupa add column if not exists poztowdzialid integer default 0;
alter table poztowgrupa add column if not exists data timestamp not null default localtimestamp;
create index if not exists idx_poztowgrupa_data on poztowgrupa (data);

-- Units of measure (key id).
alter table miary add column if not exists nazwa varchar(20);
alter table miary add column if not exists aktywny integer not null default 1;
alter table miary add column if not exists data timestamp not null default localtimestamp;
create index if not exists idx_miary_data on miary (data);

-- Unit relations: Wielkosc sales units in one purchase unit.
create table if not exists miaryzal (
  miaryzalid integer primary key,
  jmzid integer not null,
  jmsid integer not null,
  wielkosc numeric(14,4) not null default 1,
  data timestamp not null default localtimestamp
);
create index if not exists idx_miaryzal_data on miaryzal (data);

-- Fleet-card product groups and codes; flotatyp 1 UTA, 2 DKV.
create table if not exists uta_grpoztow (
  uta_grpoztowid integer primary key,
  aktywny integer not null default 1,
  description varchar(50),
  code varchar(5),
  flotatyp integer not null default 1,
  datah timestamp not null default localtimestamp
);
create index if not exists idx_uta_grpoztow_datah on uta_grpoztow (datah);
create table if not exists uta_poztow (
  uta_poztowid integer primary key,
  aktywny integer not null default 1,
  description varchar(50),
  codenew varchar(6),
  uta_grpoztowid integer default 0,
  flotatyp integer not null default 1,
  datah timestamp not null default localtimestamp
);
create index if not exists idx_uta_poztow_datah on uta_poztow (datah);

-- The current version of each goods (key poztowid): poztowhid names the
-- version, jednsprzedid the sales unit, jmzid the purchase unit. A goods is
-- given to the stations only with its VAT rate and both units present.
alter table poztowakt add column if not exists poztowhid integer default 0;
alter table poztowakt add column if not exists nazwaskr varchar(60);
alter table poztowakt add column if not exists typ integer default 2;
alter table poztowakt add column if not exists kodkresk varchar(20);
alter table poztowakt add column if not exists indtow varchar(25);
alter table poztowakt add column if not exists sww varchar(15);
alter table poztowakt add column if not exists otwartacena integer default 0;
alter table poztowakt add column if not exists splitpayment integer default 0;
alter table poztowakt add column if not exists opcje integer default 0;
alter table poztowakt add column if not exists dokuchni integer default 0;
alter table poztowakt add column if not exists nawage integer default 0;
alter table poztowakt add column if not exists cecha1 integer default 0;
alter table poztowakt add column if not exists cecha2 integer default 0;
alter table poztowakt add column if not exists iloscwopakowaniu integer;
alter table poztowakt add column if not exists przelcenytypjedn integer default 0;
alter table poztowakt add column if not exists przelcenyiloscwopak numeric(14,4) default 0;
alter table poztowakt add column if not exists decnum integer default 0;
alter table poztowakt add column if not exists premiowany integer default 0;
alter table poztowakt add column if not exists komunikat varchar(300);
alter table poztowakt add column if not exists bonwartosc numeric(10,5) default 0;
alter table poztowakt add column if not exists uta_poztowid integer default 0;
alter table poztowakt add column if not exists dkv_poztowid integer default 0;
alter table poztowakt add column if not exists poztowdzialid integer default 0;
alter table poztowakt add column if not exists poztowgrupaid integer default 0;
alter table poztowakt add column if not exists jmzid integer;
alter table poztowakt add column if not exists vatid integer;
alter table poztowakt add column if not exists subtyppoztow integer default 0;
alter table poztowakt add column if not exists iloscdniwaznosci integer default 0;
alter table poztowakt add column if not exists datah timestamp not null default localtimestamp;
create index if not exists idx_poztowakt_datah on poztowakt (datah);
create index if not exists idx_poztowakt_grupa on poztowakt (poztowgrupaid);

-- Every version of every goods; the one-way packaging is told by bit 2048 of
-- opcje of any version.
create table if not exists poztowh (
  poztowhid integer primary key,
  poztowid integer not null,
  nazwa varchar(1024),
  typ integer default 2,
  aktywny integer default 1,
  opcje integer default 0,
  datah timestamp not null default localtimestamp
);
create index if not exists idx_poztowh_poztow on poztowh (poztowid);
create index if not exists idx_poztowh_datah on poztowh (datah);

-- Components of sets and recipes (poztowid the set, komponentid the part).
create table if not exists defpoztowh (
  id integer primary key,
  poztowid integer not null,
  komponentid integer not null,
  ilosc numeric(14,4) default 0,
  cena numeric(14,4) default 0,
  wymuscene integer default 0,
  aktywny integer default 1,
  datah timestamp not null default localtimestamp
);
create index if not exists idx_defpoztowh_poztow on defpoztowh (poztowid);
create index if not exists idx_defpoztowh_datah on defpoztowh (datah);

-- The codes: kodkreskowyh gains its change-date index.
create index if not exists idx_kodkreskowyh_datah on kodkreskowyh (datah);

-- GTU markers of goods: a 1 in gtuN marks the goods with that code.
create table if not exists gtu (
  poztowid integer primary key,
  gtu1 integer default 0, gtu2 integer default 0, gtu3 integer default 0, gtu4 integer default 0,
  gtu5 integer default 0, gtu6 integer default 0, gtu7 integer default 0, gtu8 integer default 0,
  gtu9 integer default 0, gtu10 integer default 0, gtu11 integer default 0, gtu12 integer default 0,
  gtu13 integer default 0, gtu14 integer default 0, gtu15 integer default 0, gtu16 integer default 0,
  gtu17 integer default 0, gtu18 integer default 0, gtu19 integer default 0, gtu20 integer default 0,
  datah timestamp not null default localtimestamp
);
create index if not exists idx_gtu_datah on gtu (datah);

-- Selling seasons of goods (product_id the goods).
create table if not exists seasonality_product (
  id integer primary key,
  product_id integer not null,
  active integer default 1,
  month_from integer,
  day_from integer,
  month_to integer,
  day_to integer,
  creation_date timestamp default localtimestamp,
  version_date timestamp not null default localtimestamp
);
create index if not exists idx_seasonality_product_version on seasonality_product (version_date);

-- The stations' login: reading the catalogue and nothing more of it.
do $$
begin
  if not exists (select 1 from pg_roles where rolname = 'vask_stacja') then
    create role vask_stacja nologin;
  end if;
end $$;
revoke all on vat, poztowdzial, poztowgrupa, miary, miaryzal, uta_grpoztow, uta_poztow, poztowakt, poztowh,
  defpoztowh, kodkreskowyh, kodkreskowyakt, gtu, seasonality_product, vxlpkt2nagrody from vask_stacja;
grant select on vat, poztowdzial, poztowgrupa, miary, miaryzal, uta_grpoztow, uta_poztow, poztowakt, poztowh,
  defpoztowh, kodkreskowyh, kodkreskowyakt, gtu, seasonality_product, vxlpkt2nagrody to vask_stacja;
