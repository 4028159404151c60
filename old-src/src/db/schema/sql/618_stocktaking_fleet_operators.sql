-- Stocktaking, prepaid mobile fuellings, fleet operators, automatic detection
-- of fuel deliveries, goods analytics and the history of payment forms.
create table if not exists remnagl (
  id integer, dataod timestamp, datado timestamp, stan integer, grupaid integer, grupanazwa varchar(60),
  uzytkownikid integer, przychdokid integer, rozchdokid integer,
  constraint pk_remn primary key (id)
);
create index if not exists idx_remndataod on remnagl (dataod);
create index if not exists idx_remndatado on remnagl (datado);
create sequence if not exists seq_remn start with 1 increment by 1 cache 20;
create or replace trigger trig_remn_bins before insert on remnagl
  for each row execute function vask_fill_key_guarded('seq_remn');

create table if not exists remstanewid (
  id integer, naglid integer not null, pozmagid integer, ilosc numeric(14,4),
  constraint pk_remse primary key (id),
  constraint pf_remsenaglid foreign key (naglid) references remnagl (id) on delete cascade
);
create index if not exists idx_remsenaglid on remstanewid (naglid, pozmagid);
create sequence if not exists seq_remse start with 1 increment by 1 cache 20;
create or replace trigger trig_remse_bins before insert on remstanewid
  for each row execute function vask_fill_key_guarded('seq_remse');

create table if not exists remstanpoliczony (
  id integer, naglid integer not null, data timestamp, poztowid integer, poztownazwa varchar(1024),
  workstationid integer, uzytkownikid integer, ilosc numeric(14,4), cenazak numeric(14,4), cenasprz numeric(14,4),
  constraint pk_remsp primary key (id),
  constraint pf_remspnaglid foreign key (naglid) references remnagl (id) on delete cascade
);
create index if not exists idx_remspnaglid on remstanpoliczony (naglid, poztowid);
create sequence if not exists seq_remsp start with 1 increment by 1 cache 20;
create or replace trigger trig_remsp_bins before insert on remstanpoliczony
  for each row execute function vask_fill_key_guarded('seq_remsp');

create table if not exists rempliknagl (
  id integer, data timestamp, stan integer, nazwa varchar(100), uzytkownikid integer,
  constraint pk_rempn primary key (id)
);
create index if not exists idx_rempndata on rempliknagl (data);
create sequence if not exists seq_rempn start with 1 increment by 1 cache 20;
create or replace trigger trig_rempn_bins before insert on rempliknagl
  for each row execute function vask_fill_key_guarded('seq_rempn');

create table if not exists remplikpoz (
  id integer, naglid integer not null, remnaglid integer, data timestamp, poztowid integer,
  poztownazwa varchar(1024), workstationid integer, uzytkownikid integer, ilosc numeric(14,4),
  constraint pk_rempp primary key (id),
  constraint pf_remppnaglid foreign key (naglid) references rempliknagl (id) on delete cascade
);
create index if not exists idx_remppnaglid on remplikpoz (naglid, poztowid);
create sequence if not exists seq_rempp start with 1 increment by 1 cache 20;
create or replace trigger trig_rempp_bins before insert on remplikpoz
  for each row execute function vask_fill_key_guarded('seq_rempp');

alter table if exists tmob add column if not exists prepaydispid integer;
alter table if exists tmob add column if not exists prepaywazid integer;
alter table if exists tmob add column if not exists prepaypoztowid integer;
alter table if exists tmob add column if not exists prepaydata timestamp;
alter table if exists tmob add column if not exists prepayilosc numeric(10,4);
alter table if exists tmob add column if not exists prepaykwota numeric(10,2);

create table if not exists flota_operator (
  id integer not null, aktywny integer default 0, kontrahentid integer not null,
  operatorkey varchar(32) not null, centralaid integer default 0, opcje integer default 0,
  datah timestamp default localtimestamp,
  constraint pk_fopid primary key (id)
);
create index if not exists idx_flota_operator_kid on flota_operator (id, kontrahentid);
create sequence if not exists seq_flota_operator start with 1 increment by 1 cache 5;
create or replace trigger trig_flota_operator_bins before insert on flota_operator
  for each row execute function vask_fill_key_guarded('seq_flota_operator');

-- Takes the sequence's next value for every row, whatever key was inserted.
create or replace function vask_fill_key_always() returns trigger
language plpgsql as $$
begin
  new := jsonb_populate_record(new, jsonb_build_object(coalesce(tg_argv[1], 'id'), nextval(tg_argv[0]::regclass)));
  return new;
end $$;

create table if not exists autodostpaldispstate (
  id integer not null, autodostpalid integer not null, poczatek integer default 1,
  data timestamp default localtimestamp not null, state integer, dispid integer, wazid integer,
  poztowid integer, ilosc integer, kwota integer,
  constraint pk_autodostpaldsid primary key (id)
);
create sequence if not exists seq_autodostpalds;
create or replace trigger trig_autodostpalds_bins before insert on autodostpaldispstate
  for each row execute function vask_fill_key_always('seq_autodostpalds');
create index if not exists ind_autodostpaldispstate on autodostpaldispstate (autodostpalid, poczatek, dispid);

create table if not exists autodostpal (
  autodostpalid integer not null, datarozpoczecia timestamp, datazakonczenia timestamp, status integer default 0,
  naglodczytylicznikowid_od integer default 0, naglodczytyzbiornikowid_od integer default 0,
  naglodczytylicznikowid_do integer default 0, naglodczytyzbiornikowid_do integer default 0,
  wlascicieldostawy varchar(32),
  constraint pk_autodostpalid primary key (autodostpalid)
);
create sequence if not exists seq_autodostpal;
create or replace trigger trig_autodostpal_bins before insert on autodostpal
  for each row execute function vask_fill_key_guarded('seq_autodostpal', 'autodostpalid');

create table if not exists analitykapoztow (
  id integer, rodzaj integer, poztowid integer, grupaid integer,
  stanmax numeric(14,4), stanmin numeric(14,4), stanakt numeric(14,4), stanzam numeric(14,4), iloscsprz numeric(14,4),
  datah timestamp default localtimestamp, datastart timestamp default localtimestamp,
  dataend timestamp default localtimestamp,
  constraint pk_aptid primary key (id),
  constraint fk_aptpoztowid foreign key (poztowid) references poztow (id)
);
create index if not exists idx_apt_id on analitykapoztow (id, rodzaj, poztowid);
create index if not exists idx_apt_data on analitykapoztow (datah, datastart, dataend);
create sequence if not exists seq_analitykapoztow start with 1 increment by 1 cache 5;
create or replace trigger trig_analitykapoztow_bins before insert on analitykapoztow
  for each row execute function vask_fill_key_guarded('seq_analitykapoztow');

create table if not exists fploperacje (
  id integer not null, tabledok integer not null, dokid integer not null, doktype integer not null,
  doknumer varchar(80), formaplid integer not null default 0, formaplnazwa varchar(50),
  formapltermin integer not null default 0, formaplkwota numeric(12,4) default 0, formaplversion integer default 0,
  data timestamp default localtimestamp, datadok timestamp default localtimestamp,
  uzytkownikid integer not null default 0, uzytkowniknazwa varchar(80), stanowiskoid integer default 0,
  constraint pk_fploperid primary key (id)
);
create index if not exists idx_fploper_forma on fploperacje (dokid, tabledok, doktype, doknumer, formaplid, formapltermin);
create index if not exists idx_fploper_dokdata on fploperacje (dokid, tabledok, data, datadok, uzytkownikid, stanowiskoid);
create sequence if not exists seq_fploperacje start with 1 increment by 1 cache 5;
create or replace trigger trig_fploperacje_bins before insert on fploperacje
  for each row execute function vask_fill_key_guarded('seq_fploperacje');
