-- The total of every stored document recomputed from its item rows, apart from
-- the program's own code: the counting items (not removed "R", not an
-- exchange's "[Troca]") with their freight, plus their IPI, plus their
-- estimated ICMS-ST (items whose tax code carries substitution), plus the
-- header's import value and surcharge, minus its discount; a purchase adds its
-- import costs (customs and import values, then PIS and COFINS), the returns to
-- the supplier, consigned sales and customer returns add the header's freight.
-- One row per document whose stored total differs.
select concat(h.numero, ' gravado=', h.total, ' calculado=', round(t.calculado, 4))
from venda h
join (
  select h.recno,
         coalesce(i.itens, 0) + coalesce(i.ipi, 0) + coalesce(i.st, 0) + coalesce(h.importacao, 0)
           + coalesce(h.acrescimototal, 0) - coalesce(h.descontototal, 0)
           + case when h.tipo in ('8', 'A', '7') then coalesce(h.frete, 0) else 0 end
           + case when h.tipo = '2' and coalesce(i.aduana, 0) > 0 then i.aduana + coalesce(i.piscofins, 0) else 0 end
           as calculado
  from venda h
  left join (
    select numero, empresa,
           sum(total + coalesce(valorfrete, 0)) itens,
           sum(coalesce(vlipi, 0)) ipi,
           sum(case when coalesce(icmssubstituicao, 0) > 0
                     and ((char_length(trim(sittrib)) <= 3 and right(trim(sittrib), 2) in ('10', '30', '70', '90'))
                       or (char_length(trim(sittrib)) > 3 and right(trim(sittrib), 3) in ('201', '202', '203', '900')))
                    then icmssubstituicao * (total + coalesce(valorfrete, 0) + coalesce(mva, 0) * total) / 100
                    else 0 end) st,
           sum(coalesce(despesaaduaneira, 0) + coalesce(valorimportacao, 0)) aduana,
           sum(coalesce(pisvpis, 0) + coalesce(cofvcofins, 0)) piscofins
    from vendadet
    where coalesce(tipo, '') <> 'R' and locate('[Troca]', coalesce(detalhada, '')) = 0
    group by numero, empresa
  ) i on i.numero = h.numero and i.empresa = h.empresa
) t on t.recno = h.recno
where abs(h.total - t.calculado) > 0.005
