-- User groups, users, the login log and the record locks of the record-access
-- layer.

-- User groups with their rights: "uprawnienia" holds 101 little-endian 32-bit
-- words (404 bytes), word i the permission bits of right group i.
create sequence if not exists seq_aktor;
create table if not exists aktor (
  id integer primary key,
  nazwa varchar(20),
  uprawnienia bytea,
  aktywny integer
);
create or replace trigger trig_aktor_bins before insert on aktor
  for each row execute function vask_fill_key('seq_aktor');
create index if not exists idx_aktor_nazwa on aktor (nazwa);

-- Users. "haslo" holds the password credential as the user administration
-- keeps it; "uprawnienia" as in aktor.
create sequence if not exists seq_uzytkownik;
create table if not exists uzytkownik (
  id integer primary key,
  aktywny integer,
  identyfikator varchar(100),
  imie varchar(20),
  nazwisko varchar(30),
  actorid integer,
  datadef timestamp,
  datausun timestamp,
  datahasla timestamp,
  haslo varchar(100),
  miejscowosc varchar(40),
  kodpoczt varchar(6),
  ulicanr varchar(50),
  telefon varchar(20),
  pesel varchar(11),
  nip varchar(20),
  uprawnienia bytea,
  nrkasjera varchar(20),
  kontogotowka varchar(15),
  kontokredyt varchar(15),
  kasaid integer
);
create or replace trigger trig_uzytkownik_bins before insert on uzytkownik
  for each row execute function vask_fill_key('seq_uzytkownik');
create index if not exists idx_uzytkownik_identyfikator on uzytkownik (identyfikator);
create index if not exists idx_uzytkownik_actorid on uzytkownik (actorid);

-- Logins and logouts of users at workstations.
create sequence if not exists seq_log;
create table if not exists log (
  id integer primary key,
  userid integer,
  fatallogout integer,
  logout integer,
  logindata timestamp,
  logoutdata timestamp,
  workstid integer
);
create or replace trigger trig_log_bins before insert on log
  for each row execute function vask_fill_key('seq_log');
create index if not exists idx_log_userid on log (userid);
create index if not exists idx_log_logindata on log (logindata);
create index if not exists idx_log_logoutdata on log (logoutdata);
create index if not exists idx_log_workstid on log (workstid);

-- Record locks shared by every program on the station database: one row per
-- lock of a record (table id of the record-access layer, record id) by a user.
-- A user may hold several rows for one record; takers serialise on the record
-- (see the database manager), so two users never both hold it.
create sequence if not exists seq_semafory;
create table if not exists semafory (
  id integer primary key,
  semafornr integer,
  tableid integer,
  rekordid integer,
  userid integer
);
create or replace trigger trig_semafory_bins before insert on semafory
  for each row execute function vask_fill_key('seq_semafory');
create index if not exists idx_semafory_record on semafory (tableid, rekordid);
create index if not exists idx_semafory_userid on semafory (userid);
