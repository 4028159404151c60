-- Names of goods up to 1024 characters wherever they are copied.
alter table if exists poztow alter column nazwa type varchar(1024);
alter table if exists pozdokrozch alter column poztownazwa type varchar(1024);
alter table if exists vxlpkt2nagrody alter column nazwanagrody type varchar(1024);
alter table if exists vxlpktnagroda alter column nazwanagrody type varchar(1024);
alter table if exists vxlpktwydanie alter column nazwanagrody type varchar(1024);
alter table if exists pozdokrozchcpn alter column poztownazwa type varchar(1024);
alter table if exists pozdokzakupu alter column poztownazwa type varchar(1024);
alter table if exists pozpald5 alter column poztownazwa type varchar(1024);
alter table if exists sppald5 alter column poztownazwa type varchar(1024);
alter table if exists pozprzec alter column poztownazwa type varchar(1024);
alter table if exists przesdystr alter column poztownazwa type varchar(1024);
alter table if exists skleppozzam alter column nazwa type varchar(1024);
alter table if exists sprz_pozycje alter column nazwa type varchar(1024);
alter table if exists odczytyliczniki alter column poztownazwa type varchar(1024);
alter table if exists odczytyzbiorniki alter column poztownazwa type varchar(1024);
alter table if exists stany alter column nazwanastacji type varchar(1024);
-- Largest discount amount of a goods item; searches of a customer's sales documents.
alter table if exists poztow add column if not exists maxrabatkwota numeric(10,4) default 0;
create index if not exists idxnagldokrozchkiddata on nagldokrozch (kontrahid, data);
create index if not exists idxnagldokrozchkidtd on nagldokrozch (kontrahid, typdok);
