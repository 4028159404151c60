-- The goods import looks goods up by their normalised name (the station's
-- own to link, look-alikes to rename) and finds the goods holding a code in
-- their own column: without these each look-up reads the whole catalogue,
-- and a first import of a large catalogue grows with the square of its size.
create index if not exists idx_poztow_nazwa_norm on poztow (translate(upper(btrim(nazwa)), ' -"', ''));
create index if not exists idx_poztow_kodkresk on poztow (kodkresk);
