-- Customer groups: contractors belong to one through KONTRAHENT.GK_ID, group
-- discounts and prices point to one by RABATY.KONTRAHID with KONTRAHTYP 101.
-- DATA is the head-office export stamp (2080-01-01 for a new group).
create sequence if not exists seq_grupykontrah;
create table if not exists grupykontrah (
  gk_id integer primary key,
  gk_aktywny integer default 1,
  gk_nazwa varchar(30) not null,
  gk_nr varchar(20),
  centralaid integer,
  data timestamp
);
do $$
begin
  if not exists (select 1 from pg_trigger where tgname = 'trig_grupykontrah_bins') then
    create or replace trigger trig_grupykontrah_bins before insert on grupykontrah
      for each row execute function vask_fill_key('seq_grupykontrah', 'gk_id');
  end if;
end $$;

-- Department and goods-group names are unique; a goods group always has a
-- department, 0 for none.
create unique index if not exists uq_dzialypoztow_nazwa on dzialypoztow (nazwa);
create unique index if not exists uq_grupypoztow_nazwa on grupypoztow (nazwa);
update grupypoztow set dzialid = 0 where dzialid is null;
alter table grupypoztow alter column dzialid set default 0;
alter table grupypoztow alter column dzialid set not null;

-- Purchase limits of contractors, vehicles and drivers, the predefined limit
-- sets and a contractor's default sets. Amounts are plain decimals in the
-- limit's unit (zloty or the item's unit).
create sequence if not exists seq_limity;
create table if not exists limity (
  id integer primary key,
  typ_jedn_odn char(1),
  typ_il_war char(1) default 'W' not null,
  limit_jedn_pocz numeric(18,4),
  limit_jedn_pozostaly numeric(18,4),
  limit_mies numeric(18,4),
  limit_tyg numeric(18,4),
  limit_dzienny numeric(18,4),
  limit_jednorazowy numeric(18,4),
  kontrahid integer,
  autoid integer,
  kierowcaid integer,
  typpoztow integer default 0,
  grupapoztowid integer default 0,
  poztowid integer default 0,
  uzytkownikid integer,
  data_utw timestamp default localtimestamp,
  data_mod timestamp default localtimestamp,
  centralaid integer
);
-- One limit per owner and scope; an empty owner or scope column counts as 0.
create unique index if not exists uq_limity_wlasciciel_zakres on limity (
  coalesce(kontrahid, 0), coalesce(autoid, 0), coalesce(kierowcaid, 0),
  coalesce(typpoztow, 0), coalesce(grupapoztowid, 0), coalesce(poztowid, 0));
create index if not exists idx_limity_grupapoztowid on limity (grupapoztowid);

create sequence if not exists seq_limity_defn;
create table if not exists limity_defn (
  limity_defn_id integer primary key,
  nazwa varchar(30),
  uzytkownikid integer,
  data_utw timestamp default localtimestamp,
  data_mod timestamp default localtimestamp
);

create sequence if not exists seq_limity_defp;
create table if not exists limity_defp (
  limity_defp_id integer primary key,
  limity_defn_id integer,
  typ_jedn_odn char(1) not null,
  typ_il_war char(1) not null,
  limit_jedn_pocz numeric(18,4),
  limit_mies numeric(18,4),
  limit_tyg numeric(18,4),
  limit_dzienny numeric(18,4),
  limit_jednorazowy numeric(18,4),
  typpoztow integer default 0,
  grupapoztowid integer default 0,
  poztowid integer default 0
);
create index if not exists idx_limity_defp_defn on limity_defp (limity_defn_id);

create table if not exists limity_def_kontrah (
  kontrahid integer not null,
  limity_defn_id integer not null,
  auto_kier char(1) not null
);
create index if not exists idx_limity_def_kontrah on limity_def_kontrah (kontrahid);

-- The database sets the keys and the modification time.
create or replace function vask_limity_mod() returns trigger language plpgsql as $$
begin
  new.data_mod := localtimestamp;
  return new;
end $$;
do $$
begin
  if not exists (select 1 from pg_trigger where tgname = 'trig_limity_bins') then
    create or replace trigger trig_limity_bins before insert on limity
      for each row execute function vask_fill_key('seq_limity');
    create or replace trigger trig_limity_bupd before update on limity
      for each row execute function vask_limity_mod();
    create or replace trigger trig_limity_defn_bins before insert on limity_defn
      for each row execute function vask_fill_key('seq_limity_defn', 'limity_defn_id');
    create or replace trigger trig_limity_defn_bupd before update on limity_defn
      for each row execute function vask_limity_mod();
    create or replace trigger trig_limity_defp_bins before insert on limity_defp
      for each row execute function vask_fill_key('seq_limity_defp', 'limity_defp_id');
  end if;
end $$;

