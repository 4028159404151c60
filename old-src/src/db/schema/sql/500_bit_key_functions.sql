-- Bitwise helpers called from SQL by the reports and the documents, and the
-- guarded form of the key trigger.

-- Bitwise AND and OR of two whole numbers from 0 to 4294967295 (four bytes).
create or replace function vxl_bit_and(p1 numeric, p2 numeric) returns bigint
language plpgsql immutable strict as $$
begin
  if p1 < 0 or p1 > 4294967295 or p1 <> trunc(p1) or p2 < 0 or p2 > 4294967295 or p2 <> trunc(p2) then
    raise exception 'vxl_bit_and: operand out of range (% , %)', p1, p2 using errcode = '22003';
  end if;
  return p1::bigint & p2::bigint;
end $$;

create or replace function vxl_bit_or(p1 numeric, p2 numeric) returns bigint
language plpgsql immutable strict as $$
begin
  if p1 < 0 or p1 > 4294967295 or p1 <> trunc(p1) or p2 < 0 or p2 > 4294967295 or p2 <> trunc(p2) then
    raise exception 'vxl_bit_or: operand out of range (% , %)', p1, p2 using errcode = '22003';
  end if;
  return p1::bigint | p2::bigint;
end $$;

-- Guarded key trigger: a key inserted as 0 or NULL takes the next value of the
-- sequence, and takes it again as long as that value is not above the largest
-- key already in the table, so rows copied in with their own keys never clash.
-- Arguments: the sequence, and the key column (default id).
create or replace function vask_fill_key_guarded() returns trigger
language plpgsql as $$
declare
  keycol text := coalesce(tg_argv[1], 'id');
  cur bigint;
  top bigint;
  v bigint;
begin
  cur := (to_jsonb(new) ->> keycol)::bigint;
  if coalesce(cur, 0) = 0 then
    execute format('select max(%I) from %I.%I', keycol, tg_table_schema, tg_table_name) into top;
    loop
      v := nextval(tg_argv[0]::regclass);
      exit when top is null or v > top;
    end loop;
    new := jsonb_populate_record(new, jsonb_build_object(keycol, v));
  end if;
  return new;
end $$;
