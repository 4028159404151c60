-- Units of measure and the relations between purchase and sales units, VAT
-- rates, payment forms and the conversion ratios of currency payment forms.

create sequence if not exists seq_miary;
create table if not exists miary (
  id integer primary key,
  aktywny integer,
  nazwa varchar(20),
  nazwaskr varchar(5),
  wgwlasciciela integer,
  kod varchar(5)
);
create or replace trigger trig_miary_bins before insert on miary
  for each row execute function vask_fill_key('seq_miary');

create sequence if not exists seq_miaryzal;
create table if not exists miaryzal (
  id integer primary key,
  jedzakid integer,
  jedsprzedid integer,
  nazwa varchar(15),
  wielkosc integer
);
create or replace trigger trig_miaryzal_bins before insert on miaryzal
  for each row execute function vask_fill_key('seq_miaryzal');
create index if not exists idx_miaryzal_jedn on miaryzal (jedzakid, jedsprzedid);

-- Wartosc is the rate in hundredths of a per cent (2300 = 23%); Symbol the
-- rate's code as one bit.
create sequence if not exists seq_vat;
create table if not exists vat (
  id integer primary key,
  aktywna integer,
  wartosc integer,
  symbol integer,
  kod varchar(3),
  centralaid integer default 0
);
create or replace trigger trig_vat_bins before insert on vat
  for each row execute function vask_fill_key('seq_vat');

create sequence if not exists seq_formplat;
create table if not exists formplat (
  id integer primary key,
  aktywny integer,
  nazwa varchar(20),
  typ integer,
  typpar integer,
  operator varchar(10),
  kodplat varchar(20),
  indplat varchar(20),
  fiskalizowac integer,
  centralaid integer default 0,
  data timestamp
);
create or replace trigger trig_formplat_bins before insert on formplat
  for each row execute function vask_fill_key('seq_formplat');

create sequence if not exists seq_przelwal;
create table if not exists przelwal (
  id integer primary key,
  formplatid integer,
  przelzl integer,
  przelwal integer,
  data timestamp,
  uzytkownikid integer
);
create or replace trigger trig_przelwal_bins before insert on przelwal
  for each row execute function vask_fill_key('seq_przelwal');
create index if not exists idx_przelwal_fpdata on przelwal (formplatid, data);
