-- Dispensers, the links of tanks, dispensers and nozzles with the nozzles'
-- meter totals (two tables of one layout), fuellings and the fuel drawn
-- through a dispenser outside a sale.

create sequence seq_dispdesc;
create table dispdesc (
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
create trigger trig_dispdesc_bins before insert on dispdesc
  for each row execute function vask_fill_key('seq_dispdesc');

create sequence seq_polzbdisp;
create table polzbdisp (
  id integer primary key,
  idzb integer,
  iddisp integer,
  idwaz integer,
  totalizerilosc integer,
  totalizerkwota integer,
  maxtotalizerilosc integer
);
create trigger trig_polzbdisp_bins before insert on polzbdisp
  for each row execute function vask_fill_key('seq_polzbdisp');

-- The nozzles' totals, looked up by dispenser and nozzle.
create sequence seq_tmptotal;
create table tmptotal (
  id integer primary key,
  idzb integer,
  iddisp integer,
  idwaz integer,
  totalizerilosc integer,
  totalizerkwota integer,
  maxtotalizerilosc integer
);
create trigger trig_tmptotal_bins before insert on tmptotal
  for each row execute function vask_fill_key('seq_tmptotal');

create sequence seq_tankowania;
create table tankowania (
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
create trigger trig_tankowania_bins before insert on tankowania
  for each row execute function vask_fill_key('seq_tankowania');

create sequence seq_przesdystr;
create table przesdystr (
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
create trigger trig_przesdystr_bins before insert on przesdystr
  for each row execute function vask_fill_key('seq_przesdystr');
