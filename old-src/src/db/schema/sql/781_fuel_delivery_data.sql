-- The fuel data of a stock lot booked by a fuel delivery: the certificate,
-- the mass (tonnes), density (kg/dm3) and quantity (litres) at 15 C.
create table if not exists pozmagpal (
  pozmagid integer primary key,
  atest varchar(16),
  waga numeric,
  gestosc numeric,
  iloscewid numeric
);
