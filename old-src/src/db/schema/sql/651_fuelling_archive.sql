-- The tank archive holds litres and currency units, and who booked each
-- fuelling from which workstation, for which order.
alter table tankarch alter column ilosc type numeric(14,4);
alter table tankarch alter column iloscedit type numeric(14,4);
alter table tankarch alter column cenajedn type numeric(14,4);
alter table tankarch add column if not exists uzytkownikid integer;
alter table tankarch add column if not exists workstationid integer;
alter table tankarch add column if not exists bozlecenie varchar(100);
