-- The settings tree and the operations log.

-- One row per key ("K") or value ("V") of the settings tree. A row inserted
-- with id 0 gets its key from seq_rejestr; the program reads it back with
-- RETURNING. The unused data columns of a row hold 0, an empty text or the
-- zero date-time (1899-12-30).
create sequence if not exists seq_rejestr;
create table if not exists rejestr (
  id integer not null primary key,
  securitylevel integer not null default 1000,
  parentkeyid integer not null default 0,
  keytype char(1) not null,
  name varchar(255) not null,
  datatype char(1),
  datai bigint default 0,
  dataf double precision default 0,
  datad timestamp(3) default '1899-12-30 00:00:00',
  datas varchar(4000),
  datal smallint default 0,
  datab bytea,
  komentarz varchar(2000),
  constraint chk_rejestr_keytype check (keytype in ('K', 'V'))
);
create or replace trigger trig_rejestr_bins before insert on rejestr
  for each row execute function vask_fill_key('seq_rejestr');

-- Two workstations creating the same entry at the same moment must end with
-- one row: names are unique among the entries of one kind under one parent,
-- without regard to case.
create unique index if not exists idx_rejestr_unique_name on rejestr (parentkeyid, keytype, upper(name));
create index if not exists idx_rejestrynameparent on rejestr (name, parentkeyid);
create index if not exists idx_rejestryparentnamekey on rejestr (parentkeyid, name, keytype);

-- The three roots of the tree.
insert into rejestr (id, securitylevel, parentkeyid, keytype, name, datatype)
select 0, 1000, 0, 'K', r.name, 'N'
  from (values (1, 'GLOBAL'), (2, 'WORKSTATIONS'), (3, 'USERS')) as r (n, name)
 where not exists (select 1 from rejestr e where e.parentkeyid = 0 and e.keytype = 'K' and upper(e.name) = r.name)
 order by r.n;

-- The audit trail of user operations.
create table if not exists operlog (
  data timestamp(3) not null,
  uzytkownik varchar(100),
  stanowisko numeric(4),
  nazwa_aplikacji varchar(100),
  kategoria varchar(100),
  gdzie varchar(255),
  stara_wartosc varchar(2000),
  nowa_wartosc varchar(2000),
  opis varchar(2000),
  dane varchar(2000)
);
create index if not exists idx_operlog_data on operlog (data);
