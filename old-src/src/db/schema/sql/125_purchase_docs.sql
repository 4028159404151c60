-- Purchase document headers and lines, and the headers of the A1 report.

create sequence if not exists seq_nagldokzakupu;
create table if not exists nagldokzakupu (
  id integer primary key,
  typdok integer,
  nrdok varchar(20),
  datazakupu timestamp,
  kontrahid integer,
  kontrahnazwa varchar(120),
  platnikid integer,
  nip varchar(20),
  kodpoczt varchar(6),
  miejscowosc varchar(40),
  ulicanumer varchar(50),
  formapl integer,
  terminpl integer,
  uzytkownikid integer,
  resztadozaplaty integer,
  standokumentu integer,
  skonto integer,
  razemwartosc integer,
  razemvat integer,
  odsetkiprocent integer,
  odsetkiwartosc integer,
  datawystawienia timestamp,
  razemrabat integer,
  bankid integer,
  regon varchar(20),
  nazwabanku varchar(40),
  konto varchar(30),
  vatawart integer,
  vatbwart integer,
  vatcwart integer,
  vatdwart integer,
  vatewart integer,
  vatfwart integer,
  warta integer,
  wartb integer,
  wartc integer,
  wartd integer,
  warte integer,
  wartf integer,
  wartz integer
);
create or replace trigger trig_nagldokzakupu_bins before insert on nagldokzakupu
  for each row execute function vask_fill_key('seq_nagldokzakupu');

create sequence if not exists seq_pozdokzakupu;
create table if not exists pozdokzakupu (
  id integer primary key,
  nagldokzakid integer,
  poztowid integer,
  poztownazwa varchar(1024),
  ilosc numeric(14,4),
  -- May hold decimals; the purchase line reads the price whole.
  cenajed numeric(14,4),
  vatprocent integer,
  vatsymbol integer,
  rabatprocent integer,
  rabatwartosc integer,
  jedzakid integer,
  lp integer,
  vatid integer,
  vatwart integer,
  wartosc integer
);
create or replace trigger trig_pozdokzakupu_bins before insert on pozdokzakupu
  for each row execute function vask_fill_key('seq_pozdokzakupu');

create sequence if not exists seq_nagla1;
create table if not exists nagla1 (
  id integer primary key,
  numer varchar(20),
  -- A number, whatever the name says.
  nazwastacji integer,
  dataod timestamp,
  datado timestamp,
  uzytkownikid integer,
  stan integer
);
create or replace trigger trig_nagla1_bins before insert on nagla1
  for each row execute function vask_fill_key('seq_nagla1');
