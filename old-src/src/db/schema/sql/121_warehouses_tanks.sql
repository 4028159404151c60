-- Warehouses, fuel tanks with their litre tables and what their probes
-- report, stock lots and the counters document numbers are made from.

create sequence if not exists seq_magazyny;
create table if not exists magazyny (
  id integer primary key,
  nazwa varchar(20),
  wartosc integer,
  nr varchar(10),
  symbol varchar(10),
  typ integer
);
create or replace trigger trig_magazyny_bins before insert on magazyny
  for each row execute function vask_fill_key('seq_magazyny');

create sequence if not exists seq_zbiornik;
create table if not exists zbiornik (
  id integer primary key,
  magazynid integer,
  aktywny integer,
  poztowid integer,
  pozmagid integer,
  -- Levels may hold decimals; the tank record reads them whole.
  stanmin numeric(14,4),
  stanmax numeric(14,4),
  stanakt numeric(14,4),
  stantmp numeric(14,4),
  stanalarm integer,
  gestosc integer default 820,
  blokujdostawe integer default 0,
  -- Columns of the table that the tank record does not carry.
  monitstanmin integer
);
create or replace trigger trig_zbiornik_bins before insert on zbiornik
  for each row execute function vask_fill_key('seq_zbiornik');

-- Heights and volumes in hundredths of their units.
create sequence if not exists seq_tablitr;
create table if not exists tablitr (
  id integer primary key,
  idzb integer,
  wysokosc integer,
  objetosc integer
);
create or replace trigger trig_tablitr_bins before insert on tablitr
  for each row execute function vask_fill_key('seq_tablitr');

-- What the tank probes report, written by the dispenser server: the current
-- state of each tank (at most one row a tank) and the deliveries the probes
-- detected (one row per start, end, tank and probe). Volumes in hundredths of
-- a litre, heights in hundredths of a millimetre, temperatures in hundredths
-- of a degree; the sensors' states are -1 when none was reported.
create table if not exists sondainventory (
  sondanr integer,
  zbid integer,
  magid integer,
  prodid integer,
  zbstate integer,
  data timestamp,
  volume integer,
  tcvolume integer,
  ullage integer,
  height integer,
  water integer,
  temperature integer,
  watervol integer,
  sensorzwykly integer default -1 not null,
  sensoropary integer default -1 not null,
  sensorwyciek integer default -1 not null,
  sensorzbiornik integer default -1 not null,
  sensorfreon integer default -1 not null,
  sensorstudzienka integer default -1 not null,
  sensorweglow integer default -1 not null,
  sensorwoda integer default -1 not null
);

create table if not exists sondadelivery (
  sondanr integer,
  zbid integer,
  prodid integer,
  startdata timestamp,
  enddata timestamp,
  startvolume integer,
  endvolume integer,
  starttcvolume integer,
  endtcvolume integer,
  startwater integer,
  endwater integer,
  starttemp integer,
  endtemp integer,
  startheight integer,
  endheight integer
);

create sequence if not exists seq_pozmag;
create table if not exists pozmag (
  id integer primary key,
  poztowid integer,
  pozdokprzychid integer,
  ilosc numeric(14,4),
  datapowstania timestamp,
  magazynid integer,
  cenasprzedazy integer,
  jedsprzedid integer,
  pozmmid integer,
  iloscpoczatkowa numeric(14,4),
  cenasprzedazyeuro integer,
  -- Columns of the table that the stock-lot record does not carry.
  datawaznosci timestamp
);
create or replace trigger trig_pozmag_bins before insert on pozmag
  for each row execute function vask_fill_key('seq_pozmag');

create sequence if not exists seq_doknrgnr;
create table if not exists doknrgnr (
  id integer primary key,
  dokbasenr integer,
  doktyp integer,
  doksubtyp integer,
  doknr varchar(20),
  stan integer,
  -- Columns of the table that the counter record does not carry: the
  -- numbering of documents works on them with statements of its own.
  pattern varchar(100),
  miesiac numeric(9,0) default 0,
  rok numeric(9,0) default 0,
  rodzaj numeric(9,0) default 0
);
create or replace trigger trig_doknrgnr_bins before insert on doknrgnr
  for each row execute function vask_fill_key('seq_doknrgnr');
