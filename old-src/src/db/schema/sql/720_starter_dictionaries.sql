-- The dictionaries a station needs before its first goods item, contractor
-- and document can be saved. Each row is added only when the station has
-- none of its kind (matched by the natural key, without regard to case), so
-- a row the user changed or added is never touched, and running the file
-- again adds nothing.

-- VAT rates on their fiscal letters: the rows the rate window makes, with
-- the rates in force. The letters in use are active; EE and F wait switched
-- off at 0 %, as the window makes them. G comes from the upgrade's rows.
insert into vat (id, aktywna, wartosc, symbol, kod, centralaid)
select 0, v.aktywna, v.wartosc, v.symbol, null, 0
  from (values (1, 1, 2300, 1),
               (2, 1, 800, 2),
               (3, 1, 500, 4),
               (4, 1, 0, 8),
               (5, 1, 0, 64),
               (6, 0, 0, 16),
               (7, 0, 0, 32),
               (8, 1, 0, 128))
       as v (n, aktywna, wartosc, symbol)
 where not exists (select 1 from vat r where r.symbol = v.symbol)
 order by v.n;

-- Units of measure. A unit counts as present when its name or its short
-- name (a trailing dot aside) is there already. The goods card gives a new
-- item the unit named "sztuka".
insert into miary (id, aktywny, nazwa, nazwaskr, wgwlasciciela, kod)
select 0, 1, v.nazwa, v.nazwaskr, 0, null
  from (values (1, 'sztuka', 'szt.'),
               (2, 'litr', 'l'),
               (3, 'kilogram', 'kg'),
               (4, 'metr', 'm'),
               (5, 'komplet', 'kpl.'),
               (6, 'opakowanie', 'opak.'),
               (7, 'usługa', 'usł.'))
       as v (n, nazwa, nazwaskr)
 where not exists (select 1 from miary m
                    where lower(trim(m.nazwa)) = v.nazwa
                       or rtrim(lower(trim(m.nazwaskr)), '.') = rtrim(v.nazwaskr, '.'))
 order by v.n;

-- Payment forms, one of each kind the forms window offers: 1 cash (first,
-- so that on a new database it is form 1, the one the window keeps as cash),
-- 2 credit, 4 card, 8 cheque, 32 fleet card, 64 voucher. TYPPAR 1 allows it
-- on receipts, 2 on invoices; a transfer is for invoices only. A kind the
-- station has a form of already is passed over.
insert into formplat (id, aktywny, nazwa, typ, typpar, operator, kodplat, indplat, fiskalizowac, centralaid)
select 0, 1, v.nazwa, v.typ, v.typpar, null, null, null, 0, 0
  from (values (1, 'Gotówka', 1, 3),
               (2, 'Karta płatnicza', 4, 3),
               (3, 'Przelew', 2, 2),
               (4, 'Czek', 8, 3),
               (5, 'Karta flotowa', 32, 3),
               (6, 'Bon', 64, 3))
       as v (n, nazwa, typ, typpar)
 where not exists (select 1 from formplat f where f.typ = v.typ)
 order by v.n;

-- Payment terms offered by the documents and the contractor card, in days.
insert into termplat (termplat)
select v.termin
  from (values (7), (14), (30)) as v (termin)
 where not exists (select 1 from termplat t where t.termplat = v.termin)
 order by v.termin;

-- Departments and goods groups: a goods item is saved only with a group.
insert into dzialypoztow (id, aktywny, nazwa)
select 0, 1, v.nazwa
  from (values (1, 'Paliwa'), (2, 'Sklep'), (3, 'Usługi')) as v (n, nazwa)
 where not exists (select 1 from dzialypoztow d where lower(trim(d.nazwa)) = lower(v.nazwa))
 order by v.n;

insert into grupypoztow (id, aktywny, nazwa, dzialid, nr, kuponyrabatowe)
select 0, 1, v.nazwa, d.id, null, 0
  from (values (1, 'Paliwa', 'Paliwa'), (2, 'Artykuły', 'Sklep'), (3, 'Usługi', 'Usługi'))
       as v (n, nazwa, dzial)
  join lateral (select min(d.id) as id from dzialypoztow d where lower(trim(d.nazwa)) = lower(v.dzial)) d on true
 where d.id is not null
   and not exists (select 1 from grupypoztow g where lower(trim(g.nazwa)) = lower(v.nazwa))
 order by v.n;

-- The shop's warehouse: warehouse 1, the one of type 4 (shelf) that the
-- sales engine and the goods receipts book articles in and the warehouse
-- window keeps out of its list. Its key is given, so the key sequence is
-- moved past it.
insert into magazyny (id, nazwa, wartosc, nr, symbol, typ)
select 1, 'Sklep', 0, '1', 'SKLEP', 4
 where not exists (select 1 from magazyny m where m.id = 1 or m.typ = 4);
select setval('seq_magazyny', m.id)
  from (select max(id) as id from magazyny) m, seq_magazyny s
 where m.id >= case when s.is_called then s.last_value + 1 else s.last_value end;
