-- User groups, users, the login log and the record locks of the record-access
-- layer.

-- User groups with their rights: "uprawnienia" holds 101 little-endian 32-bit
-- words (404 bytes), word i the permission bits of right group i.
create sequence seq_aktor;
create table aktor (
  id integer primary key,
  nazwa varchar(20),
  uprawnienia bytea,
  aktywny integer
);
create trigger trig_aktor_bins before insert on aktor
  for each row execute function vask_fill_key('seq_aktor');
create index idx_aktor_nazwa on aktor (nazwa);

-- Users. "haslo" holds the password credential as the user administration
-- keeps it; "uprawnienia" as in aktor.
create sequence seq_uzytkownik;
create table uzytkownik (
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
create trigger trig_uzytkownik_bins before insert on uzytkownik
  for each row execute function vask_fill_key('seq_uzytkownik');
create index idx_uzytkownik_identyfikator on uzytkownik (identyfikator);
create index idx_uzytkownik_actorid on uzytkownik (actorid);

-- Logins and logouts of users at workstations.
create sequence seq_log;
create table log (
  id integer primary key,
  userid integer,
  fatallogout integer,
  logout integer,
  logindata timestamp,
  logoutdata timestamp,
  workstid integer
);
create trigger trig_log_bins before insert on log
  for each row execute function vask_fill_key('seq_log');
create index idx_log_userid on log (userid);
create index idx_log_logindata on log (logindata);
create index idx_log_logoutdata on log (logoutdata);
create index idx_log_workstid on log (workstid);

-- Record locks shared by every program on the station database: one row per
-- lock of a record (table id of the record-access layer, record id) by a user.
-- A user may hold several rows for one record; takers serialise on the record
-- (see the database manager), so two users never both hold it.
create sequence seq_semafory;
create table semafory (
  id integer primary key,
  semafornr integer,
  tableid integer,
  rekordid integer,
  userid integer
);
create trigger trig_semafory_bins before insert on semafory
  for each row execute function vask_fill_key('seq_semafory');
create index idx_semafory_record on semafory (tableid, rekordid);
create index idx_semafory_userid on semafory (userid);
