-- Features of goods and their dictionaries, bar and shop orders, and the
-- normalised search indexes of contractors and vehicles.

create table if not exists cecha (
  cechaid integer,
  aktywny integer,
  nazwa varchar(80),
  typ integer,
  constraint pk_cecha primary key (cechaid),
  constraint chk_cecha_aktywny check (aktywny in (0, 1))
);
alter table cecha add column if not exists centralaid integer default 0;
create index if not exists idx_cechaaktywnytypnazwa on cecha (aktywny, typ, nazwa);
create index if not exists idx_cecha_typnazwa on cecha (typ, nazwa);
create sequence if not exists seq_cecha;
create or replace trigger trig_cecha_bins before insert on cecha
  for each row execute function vask_fill_key_guarded('seq_cecha', 'cechaid');

create table if not exists slownik (
  slownikid integer,
  nazwa varchar(120),
  cechaid integer,
  constraint pk_slownik primary key (slownikid),
  constraint fk_slownikcechaid foreign key (cechaid) references cecha (cechaid) on delete cascade
);
alter table slownik add column if not exists kod varchar(20);
alter table slownik add column if not exists centralaid integer default 0;
alter table slownik add column if not exists aktywny integer default 1;
create index if not exists idx_slownikcechanazwa on slownik (cechaid, nazwa);
create index if not exists idx_slow_cechaidkod on slownik (cechaid, kod);
create sequence if not exists seq_slownik;
create or replace trigger trig_slownik_bins before insert on slownik
  for each row execute function vask_fill_key_guarded('seq_slownik', 'slownikid');

alter table poztow add column if not exists cecha1 integer default 0;
alter table poztow add column if not exists cecha2 integer default 0;
alter table poztow add column if not exists nawage integer default 0;
alter table poztow add column if not exists dokuchni integer default 0;
do $$
begin
  if not exists (select 1 from pg_constraint where conname = 'chk_poztowdokuchni' and conrelid = 'poztow'::regclass) then
    alter table poztow add constraint chk_poztowdokuchni check (dokuchni in (0, 1));
  end if;
end $$;
-- The weight flag's check is dropped again by the base alteration pass.

-- Bar orders: status 0 new, 1 on a bill, 2 on a bill without an order;
-- edycjastid is the workstation editing the order, 0 none.
create table if not exists barzam (
  zamid integer not null,
  nrzam varchar(30),
  data timestamp default localtimestamp,
  stolikopis varchar(60),
  status integer default 0,
  kwotazam numeric(12,4) default 0,
  kontrahid integer,
  nrtranssprz integer,
  stanowiskoid integer,
  edycjastid integer default 0,
  uzytkownikid integer,
  constraint pk_barzam primary key (zamid)
);
create sequence if not exists seq_barzam;
create or replace trigger trig_barzam_bins before insert on barzam
  for each row execute function vask_fill_key_guarded('seq_barzam', 'zamid');

-- Lines of bar orders: aktywna 0 marks a deleted line; wkuchni 0 not for the
-- kitchen, 1 to go there, 2 sent; nawage 0 by piece, 1 by weight, 2 weighed.
create table if not exists barpozzam (
  id integer not null,
  lp integer default 0,
  aktywna integer default 1,
  zamid integer not null,
  poztowid integer not null,
  nazwa varchar(60),
  cechaopis1 integer,
  cechaopis2 integer,
  dodopis varchar(40),
  ilosc numeric(12,4) not null,
  cena numeric(12,4) not null,
  wkuchni integer default 0,
  nawage integer default 0,
  constraint pk_barpozzam primary key (id),
  constraint fk_barpozzamzamid foreign key (zamid) references barzam (zamid),
  constraint chk_barpozzamaktywna check (aktywna in (0, 1)),
  constraint chk_barpozzamwkuchni check (wkuchni in (0, 1, 2)),
  constraint chk_barpozzamnawage check (nawage in (0, 1, 2))
);
create sequence if not exists seq_barpozzam;
-- Guarded key, and a line given without a number goes after the order's
-- active lines.
create or replace function barpozzam_bins() returns trigger
language plpgsql as $$
declare
  top bigint;
  v bigint;
begin
  if coalesce(new.id, 0) = 0 then
    select max(id) into top from barpozzam;
    loop
      v := nextval('seq_barpozzam');
      exit when top is null or v > top;
    end loop;
    new.id := v;
  end if;
  if coalesce(new.lp, 0) = 0 then
    new.lp := 1 + coalesce((select max(lp) from barpozzam where zamid = new.zamid and aktywna = 1), 0);
  end if;
  return new;
end $$;
create or replace trigger trig_barpozzam_bins before insert on barpozzam
  for each row execute function barpozzam_bins();

-- Shop orders (no primary key declared).
create table if not exists sklepzam (
  id integer not null,
  nrzam varchar(30),
  data timestamp,
  status integer,
  nrtranssprz integer,
  stanowiskoid integer,
  uzytkownikid integer,
  kwotazam numeric(14,4)
);
create table if not exists skleppozzam (
  id integer not null,
  zamid varchar(30),
  poztowid integer,
  nazwa varchar(60),
  ilosc numeric(10,2),
  cenasprz integer,
  kwota integer
);
create sequence if not exists seq_skleppozzam minvalue 1 maxvalue 999999999999999999 start with 1 no cycle cache 20;
create sequence if not exists seq_sklepzam minvalue 1 maxvalue 999999999999999999 start with 1 no cycle cache 20;
create or replace trigger trig_sklepzam_bins before insert on sklepzam
  for each row execute function vask_fill_key_guarded('seq_sklepzam');
create or replace trigger trig_skleppozzam_bins before insert on skleppozzam
  for each row execute function vask_fill_key_guarded('seq_skleppozzam');
-- Later versions: four-decimal quantities, the order as a number, a longer name.
alter table skleppozzam alter column ilosc type numeric(14,4);
alter table skleppozzam drop column if exists zamid;
alter table skleppozzam add column if not exists zamid integer;
alter table skleppozzam alter column nazwa type varchar(1024);

-- Contractors and vehicles searched by tax id, postcode, name or plate with
-- blanks, hyphens, full stops, commas and quotes left out.
create index if not exists idx_kont_centidnipkodnazwa on kontrahent (coalesce(centralaid, 0),
  upper(translate(coalesce(nip, ''), ' -.,"', '')), upper(translate(coalesce(kodpoczt, ''), ' -.,"', '')),
  upper(translate(coalesce(nazwa, ''), ' -.,"', '')));
create index if not exists idx_kont_centidnazwanip on kontrahent (coalesce(centralaid, 0),
  upper(translate(coalesce(nazwa, ''), ' -.,"', '')), upper(translate(coalesce(nip, ''), ' -.,"', '')));
create index if not exists idx_auto_centidnrrej on auto (coalesce(centralaid, 0),
  upper(translate(coalesce(nrrej, ''), ' -.,"', '')));
