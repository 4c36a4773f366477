-- Outside checks of the side operations of a movement, apart from the
-- program's own code. Each statement gives one row per disagreement.
--
-- 1. The cost composition of a purchase item: the product's cost price is its
-- purchase price plus the item's freight value, each rate of the item over the
-- product's sale price, and the import expenses the item carries per stocked
-- unit (its quantity times its related quantity).
select concat(d.codigo, ' precocusto=', e.precocusto, ' calculado=',
              round(e.precocompra + coalesce(d.valorfrete, 0)
                    + (round(coalesce(d.icms, 0) * e.precovenda / 100, 4) + round(coalesce(d.reducaobase, 0) * e.precovenda / 100, 4)
                       + round(coalesce(d.mva, 0) * e.precovenda / 100, 4) + round(coalesce(d.iss, 0) * e.precovenda / 100, 4)
                       + round(coalesce(d.pis, 0) * e.precovenda / 100, 4) + round(coalesce(d.cofins, 0) * e.precovenda / 100, 4)
                       + round(coalesce(d.reducaoicmssubstituicao, 0) * e.precovenda / 100, 4)
                       + round(coalesce(d.ipi, 0) * e.precovenda / 100, 4) + round(coalesce(d.irpj, 0) * e.precovenda / 100, 4)
                       + round(coalesce(d.suframa, 0) * e.precovenda / 100, 4) + round(coalesce(d.cssl, 0) * e.precovenda / 100, 4)
                       + round(coalesce(d.uea, 0) * e.precovenda / 100, 4) + round(coalesce(d.fmpes, 0) * e.precovenda / 100, 4)
                       + round(coalesce(d.creditoestimulo, 0) * e.precovenda / 100, 4)
                       + round(coalesce(d.imp_fti, 0) * e.precovenda / 100, 4)
                       + round(coalesce(d.imp_ext01, 0) * e.precovenda / 100, 4) + round(coalesce(d.imp_ext02, 0) * e.precovenda / 100, 4)
                       + round(coalesce(d.imp_ext03, 0) * e.precovenda / 100, 4) + round(coalesce(d.imp_ext04, 0) * e.precovenda / 100, 4))
                    + coalesce(d.imp_frete, 0) + coalesce(d.imp_siscomex, 0) + coalesce(d.imp_seguro, 0) + coalesce(d.imp_li, 0)
                    + coalesce(d.imp_armazenagem, 0) + coalesce(d.imp_tfc, 0) + coalesce(d.imp_gru, 0)
                    + coalesce(d.imp_juroscartacredito, 0) + coalesce(d.imp_diferfreteinternacional, 0)
                    + coalesce(d.imp_fininp, 0) + coalesce(d.imp_transportelocal, 0) + coalesce(d.imp_desembaracoaduaneiro, 0)
                    + coalesce(d.imp_ext05, 0) + coalesce(d.imp_ext06, 0) + coalesce(d.imp_ext07, 0) + coalesce(d.imp_ext08, 0), 4))
from vendadet d
join venda h on h.numero = d.numero and h.empresa = d.empresa and h.tipo = '2'
join estoque e on e.codigo = d.codigo and e.empresa = d.empresa
where abs(e.precocusto - (e.precocompra + coalesce(d.valorfrete, 0)
          + round(coalesce(d.icms, 0) * e.precovenda / 100, 4) + round(coalesce(d.reducaobase, 0) * e.precovenda / 100, 4)
          + round(coalesce(d.mva, 0) * e.precovenda / 100, 4) + round(coalesce(d.iss, 0) * e.precovenda / 100, 4)
          + round(coalesce(d.pis, 0) * e.precovenda / 100, 4) + round(coalesce(d.cofins, 0) * e.precovenda / 100, 4)
          + round(coalesce(d.reducaoicmssubstituicao, 0) * e.precovenda / 100, 4)
          + round(coalesce(d.ipi, 0) * e.precovenda / 100, 4) + round(coalesce(d.irpj, 0) * e.precovenda / 100, 4)
          + round(coalesce(d.suframa, 0) * e.precovenda / 100, 4) + round(coalesce(d.cssl, 0) * e.precovenda / 100, 4)
          + round(coalesce(d.uea, 0) * e.precovenda / 100, 4) + round(coalesce(d.fmpes, 0) * e.precovenda / 100, 4)
          + round(coalesce(d.creditoestimulo, 0) * e.precovenda / 100, 4) + round(coalesce(d.imp_fti, 0) * e.precovenda / 100, 4)
          + round(coalesce(d.imp_ext01, 0) * e.precovenda / 100, 4) + round(coalesce(d.imp_ext02, 0) * e.precovenda / 100, 4)
          + round(coalesce(d.imp_ext03, 0) * e.precovenda / 100, 4) + round(coalesce(d.imp_ext04, 0) * e.precovenda / 100, 4)
          + coalesce(d.imp_frete, 0) + coalesce(d.imp_siscomex, 0) + coalesce(d.imp_seguro, 0) + coalesce(d.imp_li, 0)
          + coalesce(d.imp_armazenagem, 0) + coalesce(d.imp_tfc, 0) + coalesce(d.imp_gru, 0)
          + coalesce(d.imp_juroscartacredito, 0) + coalesce(d.imp_diferfreteinternacional, 0)
          + coalesce(d.imp_fininp, 0) + coalesce(d.imp_transportelocal, 0) + coalesce(d.imp_desembaracoaduaneiro, 0)
          + coalesce(d.imp_ext05, 0) + coalesce(d.imp_ext06, 0) + coalesce(d.imp_ext07, 0) + coalesce(d.imp_ext08, 0))) > 0.0001
   or abs(coalesce(d.imp_frete, 0)
          - round(coalesce(h.frete, 0) * d.total / (select sum(t.total) from vendadet t where t.numero = d.numero and t.empresa = d.empresa)
                  / (d.qtde * if(coalesce(d.qtderelacionada, 0) > 0, d.qtderelacionada, 1)), 4)) > 0.0001;
-- 2. A pre-order merged from sales: its total is the counting items (not
-- removed) of the sales of its customer in the merge, less their header
-- discounts; and it holds, product by product, the quantities of those items.
select concat(p.numero, ' total=', p.total, ' calculado=', round(s.itens - s.descontos, 4))
from venda p
join (select sum(coalesce(h.descontototal, 0)) descontos,
             (select sum(d.total) from vendadet d join venda v on v.numero = d.numero and v.empresa = d.empresa
               where v.tipo = '1' and d.tipo <> 'R') itens
      from venda h where h.tipo = '1') s
where p.tipo = 'D' and abs(p.total - (s.itens - s.descontos)) > 0.0001
union all
select concat(o.codigo, ' vendido=', o.qtde, ' no pre-pedido=', coalesce(u.qtde, 0))
from (select d.codigo, sum(d.qtde) qtde from vendadet d join venda v on v.numero = d.numero and v.empresa = d.empresa
      where v.tipo = '1' group by d.codigo) o
left join (select d.codigo, sum(d.qtde) qtde from vendadet d join venda v on v.numero = d.numero and v.empresa = d.empresa
           where v.tipo = 'D' group by d.codigo) u on u.codigo = o.codigo
where abs(o.qtde - coalesce(u.qtde, 0)) > 0.0001;
