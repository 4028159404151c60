-- Split payment of sales documents and goods; units of the terminal's sale lines.
alter table if exists nagldokrozch add column if not exists splitpayment integer default 0;
alter table if exists poztow add column if not exists splitpayment integer default 0;
alter table if exists sprz_pozycje add column if not exists jedid integer default 0;
alter table if exists sprz_pozycje add column if not exists jednazwa varchar(30);
alter table if exists sprz_pozycje add column if not exists jednazwaskr varchar(10);
alter table if exists nagltr alter column odbiorca type varchar(60);
