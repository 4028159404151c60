-- Purchase orders to suppliers and price changes of goods and stock lots,
-- each a header with its lines.

create sequence if not exists seq_naglzam;
create table if not exists naglzam (
  id integer primary key,
  kontrahentid integer,
  stan integer,
  datawystawienia timestamp,
  datarealizacji timestamp,
  wartosczam integer,
  ostatniamodyfik timestamp,
  nrdok varchar(20),
  uzytkownikid integer
);
create or replace trigger trig_naglzam_bins before insert on naglzam
  for each row execute function vask_fill_key('seq_naglzam');

create sequence if not exists seq_pozzam;
create table if not exists pozzam (
  id integer primary key,
  zamowienieid integer,
  poztowid integer,
  lp integer,
  ilosc numeric(14,4),
  -- May hold decimals; the order line reads the price whole.
  cena numeric(14,4),
  jedzakid integer,
  datareal timestamp,
  ean varchar(20),
  zakupnetto numeric(14,4)
);
create or replace trigger trig_pozzam_bins before insert on pozzam
  for each row execute function vask_fill_key('seq_pozzam');

create sequence if not exists seq_naglprzec;
create table if not exists naglprzec (
  id integer primary key,
  nrdok varchar(20),
  data timestamp,
  uzytkownikid integer,
  stan integer,
  typdok integer default 0
);
create or replace trigger trig_naglprzec_bins before insert on naglprzec
  for each row execute function vask_fill_key('seq_naglprzec');

create sequence if not exists seq_pozprzec;
create table if not exists pozprzec (
  id integer primary key,
  naglid integer,
  poztowid integer,
  poztownazwa varchar(1024),
  cenaold integer,
  cenanew integer,
  ilosc numeric(14,4),
  jmsprzid integer,
  pozmagid integer
);
create or replace trigger trig_pozprzec_bins before insert on pozprzec
  for each row execute function vask_fill_key('seq_pozprzec');
