-- What the fuel company's transaction file reads of a transaction besides
-- the columns the sales programs filled already.
alter table transakcje add column if not exists terminpl integer;
alter table transakcje add column if not exists cenajedntrans numeric(14,4) not null default 0;
alter table transakcje add column if not exists wartosczakupu numeric(14,2) not null default 0;
alter table transakcje add column if not exists inne varchar(64);
alter table transakcje add column if not exists danedod3 varchar(64);
alter table transakcje add column if not exists nrtranskarty varchar(64);
alter table transakcje add column if not exists numerrej varchar(20);
