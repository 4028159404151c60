-- A payment of a sales document keeps its description and the user who
-- registered it (the bank-statement import and the receivables window).
alter table platnosci add column if not exists opis varchar(200);
alter table platnosci add column if not exists uzytkownikid integer;
