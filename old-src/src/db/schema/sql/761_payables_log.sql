-- The payables window appends a line per recorded payment to the receipt's
-- log; the program itself holds no rights to alter tables. The receivables
-- printouts list each payment with its description and the user who took it.
alter table nagldokprzych add column if not exists zaplaconolog text;
alter table platnosci add column if not exists opis varchar(255);
alter table platnosci add column if not exists uzytkownikid integer;
