-- Dispensers, the command queue and the states shared with the dispenser
-- server, the links of tanks, dispensers and nozzles with the nozzles' meter
-- totals (two tables of one layout), fuellings and the fuel drawn through a
-- dispenser outside a sale.

create sequence if not exists seq_dispdesc;
create table if not exists dispdesc (
  id integer primary key,
  userdispid integer,
  portid integer,
  kanalid integer,
  typ integer,
  iloscwezy integer,
  imp2litr integer,
  usecasetype integer,
  defaultpoztow integer,
  czytnikid integer,
  -- Per nozzle 1..16: what it is connected to, the device's fuel code, the price.
  paliwo1 integer,
  paliwo2 integer,
  paliwo3 integer,
  paliwo4 integer,
  paliwo5 integer,
  paliwo6 integer,
  paliwo7 integer,
  paliwo8 integer,
  paliwo9 integer,
  paliwo10 integer,
  paliwo11 integer,
  paliwo12 integer,
  paliwo13 integer,
  paliwo14 integer,
  paliwo15 integer,
  paliwo16 integer,
  devpaliwo1 integer,
  devpaliwo2 integer,
  devpaliwo3 integer,
  devpaliwo4 integer,
  devpaliwo5 integer,
  devpaliwo6 integer,
  devpaliwo7 integer,
  devpaliwo8 integer,
  devpaliwo9 integer,
  devpaliwo10 integer,
  devpaliwo11 integer,
  devpaliwo12 integer,
  devpaliwo13 integer,
  devpaliwo14 integer,
  devpaliwo15 integer,
  devpaliwo16 integer,
  cena1 integer,
  cena2 integer,
  cena3 integer,
  cena4 integer,
  cena5 integer,
  cena6 integer,
  cena7 integer,
  cena8 integer,
  cena9 integer,
  cena10 integer,
  cena11 integer,
  cena12 integer,
  cena13 integer,
  cena14 integer,
  cena15 integer,
  cena16 integer,
  parametry varchar(1024),
  serialnumber varchar(255)
);
create or replace trigger trig_dispdesc_bins before insert on dispdesc
  for each row execute function vask_fill_key('seq_dispdesc');

-- Commands for the dispenser server, taken in key order and deleted once
-- taken; dispenser 0 for the tank-probe readings.
create sequence if not exists seq_dispcommand;
create table if not exists dispcommand (
  commandid integer primary key,
  dispid integer,
  userid integer,
  commandcode integer,
  param1 integer,
  param2 integer,
  param3 integer,
  param4 integer,
  param5 integer
);
create or replace trigger trig_dispcommand_bins before insert on dispcommand
  for each row execute function vask_fill_key('seq_dispcommand', 'commandid');

-- The state of each dispenser, kept by the dispenser server; quantities in
-- hundredths of a litre, money in hundredths. The k... columns describe the
-- last finished fuelling; per hose 1..16 the product, the device's fuel grade
-- and the price.
create table if not exists dispstate (
  dispid integer primary key,
  state integer,
  substate integer default 0,
  blokada integer,
  sposobwyd integer,
  deftrybpracy integer,
  wylaczony integer,
  ilosc integer,
  kwota integer,
  gestoscnalewu numeric(14,4),
  tempnalewu numeric(14,4),
  liczsumilosc integer,
  liczsumzl integer,
  poztowid integer,
  wazid integer,
  programowanie integer,
  kidtankowanie integer,
  ktankowanie integer,
  kpoztowid integer,
  kkwota integer,
  kcenajedn integer,
  kwazid integer,
  paliwa1 integer,
  paliwa2 integer,
  paliwa3 integer,
  paliwa4 integer,
  paliwa5 integer,
  paliwa6 integer,
  paliwa7 integer,
  paliwa8 integer,
  paliwa9 integer,
  paliwa10 integer,
  paliwa11 integer,
  paliwa12 integer,
  paliwa13 integer,
  paliwa14 integer,
  paliwa15 integer,
  paliwa16 integer,
  fueltype1 integer,
  fueltype2 integer,
  fueltype3 integer,
  fueltype4 integer,
  fueltype5 integer,
  fueltype6 integer,
  fueltype7 integer,
  fueltype8 integer,
  fueltype9 integer,
  fueltype10 integer,
  fueltype11 integer,
  fueltype12 integer,
  fueltype13 integer,
  fueltype14 integer,
  fueltype15 integer,
  fueltype16 integer,
  ceny1 integer,
  ceny2 integer,
  ceny3 integer,
  ceny4 integer,
  ceny5 integer,
  ceny6 integer,
  ceny7 integer,
  ceny8 integer,
  ceny9 integer,
  ceny10 integer,
  ceny11 integer,
  ceny12 integer,
  ceny13 integer,
  ceny14 integer,
  ceny15 integer,
  ceny16 integer,
  error integer,
  commands integer,
  on_line integer,
  ownerid integer default 0,
  kidostatnietankowanie integer default 0
);

create sequence if not exists seq_polzbdisp;
create table if not exists polzbdisp (
  id integer primary key,
  idzb integer,
  iddisp integer,
  idwaz integer,
  totalizerilosc integer,
  totalizerkwota integer,
  maxtotalizerilosc integer
);
create or replace trigger trig_polzbdisp_bins before insert on polzbdisp
  for each row execute function vask_fill_key('seq_polzbdisp');

-- The nozzles' totals, looked up by dispenser and nozzle.
create sequence if not exists seq_tmptotal;
create table if not exists tmptotal (
  id integer primary key,
  idzb integer,
  iddisp integer,
  idwaz integer,
  totalizerilosc integer,
  totalizerkwota integer,
  maxtotalizerilosc integer
);
create or replace trigger trig_tmptotal_bins before insert on tmptotal
  for each row execute function vask_fill_key('seq_tmptotal');

create sequence if not exists seq_tankowania;
create table if not exists tankowania (
  id integer primary key,
  datapocz timestamp,
  datakoniec timestamp,
  ilosc integer,
  iloscedit integer,
  wazid integer,
  paliwoid integer,
  nrdystr integer,
  iddystr integer,
  zbiornikid integer,
  cenajedn integer,
  nrkartaauto integer,
  nrkartakierowca integer,
  state integer,
  reczne integer,
  gestosc numeric(14,4),
  gestoscnalewu numeric(14,4),
  iloscnalewu numeric(14,4),
  tempnalewu numeric(14,4),
  -- Columns of the table that the fuelling record does not carry.
  polaczone integer default 0,
  poztrsprzid integer default 0,
  bufor integer default 0
);
create or replace trigger trig_tankowania_bins before insert on tankowania
  for each row execute function vask_fill_key('seq_tankowania');

create sequence if not exists seq_przesdystr;
create table if not exists przesdystr (
  id integer primary key,
  dystrnruzytk integer,
  nrdok varchar(20),
  dystrid integer,
  licznikid integer,
  poztowid integer,
  kontrahid integer,
  data timestamp,
  uzytkownikid integer,
  stanpoczatkowy integer,
  stankoncowy integer,
  iloscprzelana integer,
  poztownazwa varchar(1024),
  kontrahnazwa varchar(120),
  kontrahnip varchar(20),
  kontrahregon varchar(20),
  kontrahkodpoczt varchar(6),
  kontrahmiejscowosc varchar(40),
  kontrahulicanr varchar(50),
  standokumentu integer,
  typdok integer,
  przyczyna varchar(120)
);
create or replace trigger trig_przesdystr_bins before insert on przesdystr
  for each row execute function vask_fill_key('seq_przesdystr');
