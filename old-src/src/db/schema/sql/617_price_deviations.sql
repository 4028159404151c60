-- Deviations of a sale position's price from the base price.
alter table if exists pozdokrozch add column if not exists odchylenie numeric(12,4) default 0;
alter table if exists pozdokrozch add column if not exists odchylenieproc integer default 0;
alter table if exists sprz_pozycje add column if not exists odchylenie numeric(12,4) default 0;
alter table if exists sprz_pozycje add column if not exists odchylenieproc integer default 0;
