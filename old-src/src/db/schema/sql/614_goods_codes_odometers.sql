-- Goods-group codes, last odometer readings of vehicles, barcodes unique per
-- table, discounted fuelling prices, bar orders by state.
create table if not exists gtu (
  poztowid integer,
  gtu1 integer default 0, gtu2 integer default 0, gtu3 integer default 0, gtu4 integer default 0,
  gtu5 integer default 0, gtu6 integer default 0, gtu7 integer default 0, gtu8 integer default 0,
  gtu9 integer default 0, gtu10 integer default 0, gtu11 integer default 0, gtu12 integer default 0,
  gtu13 integer default 0, gtu14 integer default 0, gtu15 integer default 0, gtu16 integer default 0,
  gtu17 integer default 0, gtu18 integer default 0, gtu19 integer default 0, gtu20 integer default 0,
  constraint pk_gtu primary key (poztowid)
);
alter table if exists auto add column if not exists licznik integer;
create table if not exists autolicznik (
  autoid integer not null,
  stan_licznika integer not null default 0,
  data timestamp not null default localtimestamp,
  source integer not null default 0,
  recid integer not null default 0,
  constraint pk_autolicznik primary key (autoid)
);
create index if not exists idx_autolicznik_data on autolicznik (data);
create index if not exists idx_autolicznik_stan_licznika on autolicznik (stan_licznika, autoid);
alter table if exists poztow drop constraint if exists chk_poztownawage;
alter table if exists tank_tr add column if not exists tank_cena_po_rabacie numeric(10,2) default 0;
create index if not exists idx_barstatusdata on barzam (status, data);
