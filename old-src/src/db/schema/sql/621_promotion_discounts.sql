-- Drivers of purchase receipts; discounts of promotion results.
alter table if exists nagldokprzych add column if not exists kierowca varchar(255);
alter table if exists promotion_result add column if not exists discount numeric(10,4) not null default 0;
alter table if exists promotion_result alter column discount drop default;
alter table if exists promotion_result alter column max_discount_value type numeric(10,4);
alter table if exists promotion_result alter column max_discount_value set not null;
