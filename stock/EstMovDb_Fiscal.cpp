// The fiscal number of a header (normalised and kept apart from the numbers of
// issued fiscal documents and of other documents), the pick-list columns, the
// dispatch document test, a purchase's costs recomputed and the consignment
// link test.
#include <QDate>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "platform/KvItemLista.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovDb.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Custo.h"

// ---------------------------------------------------------------------------
// The fiscal number
// ---------------------------------------------------------------------------

void TEstoqueArq::VendaNFSetText(TField* Campo, const QString& Texto) {
  // The steps run in a fixed order: keep the old number, let a blank through, then check the typed
  // one either against the issued fiscal documents or against the other movements. The normalised
  // form in n reaches the field only after the check passes.
  const QString n = NumeroNotaFiscal(Texto);
  // Must come before any SetAsString below, which would overwrite the value being kept. A row
  // being inserted has no earlier stored number, so nothing is kept for it.
  if (!inserindo()) NotaAnterior = Campo->AsString();
  // Blank text clears the number without any search, otherwise documents that have no fiscal
  // number could be taken for duplicates of one another.
  if (Texto.trimmed().isEmpty()) {
    Campo->SetAsString(Texto);
    return;
  }
  TZConnection* rede = sessao_.Rede();
  const QString empresa = texto("empresa"), numero = texto("Numero"), codigo = mov_.Tipo.CodigoTipo;
  const QString modelo = texto("modelo").trimmed();
  // The length test matters because contains() looks for a substring: an empty code, or a run such
  // as "24", would match as well. A type in this list, or a model other than 55 and 65, goes to
  // the search among the movements further down, where a repeat can be confirmed.
  const bool emitidos =
      !(codigo.size() == 1 && QStringLiteral("2479BCFS").contains(codigo)) && (modelo == u"55" || modelo == u"65");
  if (emitidos) {
    // Characters 21 and 22 of an access key carry the document's model, so an NF-e and an NFC-e
    // may share a number without clashing. A row with no key yet counts as model 55; for 65 the
    // key must be there and say so. validaCabecalho makes the same search again at posting, as the
    // number may be taken after it was typed here.
    for (const estmovdb::LinhaLida& d :
         estmovdb::LeLinhas(rede,
                            QStringLiteral("select recno,numero,notafiscal from danfe where empresa=:e and "
                                           "notafiscal=:nf and ") +
                                (modelo == u"55" ? QStringLiteral("(danfe is null or danfe='' or "
                                                                  "substring(danfe,21,2)='55')")
                                                 : QStringLiteral("substring(danfe,21,2)='65'")),
                            {{QStringLiteral("e"), empresa}, {QStringLiteral("nf"), NotaFiscalDanfe(Texto)}})) {
      // A row tied to no document does not block the number, and neither does the row of this very
      // document, so typing its own number again passes.
      if (d.Texto("numero").isEmpty() || d.Texto("numero") == numero) continue;
      // An issued number is refused outright, with no question asked: the field is emptied and the
      // old value stays only in NotaAnterior.
      Campo->SetAsString(QString());
      MostraMensagem(sessao_.Apelido() + QStringLiteral(", este número de nota fiscal [") + d.Texto("notafiscal") +
                         QStringLiteral("] já existe no documento [") + d.Texto("numero") +
                         QStringLiteral("], no arquivo de danfe, esse número não pode ser atribuído a essa "
                                        "movimentação !!!"),
                     QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
      return;
    }
    Campo->SetAsString(n);
    return;
  }
  // Another document of the company holding the number: never this header
  // itself, which may come first among them.
  const qint64 recno = Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  // Looks in one table for a different document with this number. The recno condition is added
  // only when the table is the one this header lives in: recno values of another table are
  // unrelated, and an equal one there would hide a real duplicate.
  const auto outroCom = [&](const QString& Tabela) {
    const bool propria = Tabela.compare(mov_.Tipo.TabelaMovimento, Qt::CaseInsensitive) == 0;
    ParametrosSql p{{QStringLiteral("e"), empresa}, {QStringLiteral("nf"), n}, {QStringLiteral("n"), numero}};
    if (propria) p.append({QStringLiteral("r"), recno});
    return estmovdb::LeLinha(rede,
                             QStringLiteral("select recno,numero from ") + Tabela +
                                 QStringLiteral(" where empresa=:e and nf=:nf and numero<>:n") +
                                 (propria ? QStringLiteral(" and recno<>:r") : QString()) + QStringLiteral(" limit 1"),
                             p);
  };
  // The os table is read only when venda gives nothing, so the user gets at most one question,
  // naming the first document found.
  estmovdb::LinhaLida outro = outroCom(QStringLiteral("venda"));
  if (!outro.Achou) outro = outroCom(QStringLiteral("os"));
  // Outside the issued documents a repeated number is allowed if the user confirms it. Any answer
  // other than "SIM" empties the field and returns the focus to it.
  if (outro.Achou &&
      MostraMensagem(sessao_.Apelido() + QStringLiteral(", número da nota fiscal já existe no documento [") +
                         outro.Texto("numero") + QStringLiteral("], tem certeza que quer repetir ?"),
                     QStringLiteral("Atenção !!!"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM") {
    Campo->SetAsString(QString());
    tela_.FocaCampo(QStringLiteral("DbgVenda"), QStringLiteral("nf"));
    return;
  }
  Campo->SetAsString(n);
}

void TEstoqueArq::ExigePickup(TField* Campo, const QString& Texto) {
  // The field's dataset decides which grid is asked for its options and named in the refusal: the
  // header's for Venda, the items' for any other.
  const QString grade = Campo->DataSet() == &Venda ? QStringLiteral("DbgVenda") : QStringLiteral("DbgVendaDetalhe");
  // The column keeps the option the text stands for ("p" is "P"), never the text as typed.
  const QStringList opcoes = tela_.OpcoesColuna(grade, Campo->FieldName());
  if (Texto.trimmed().isEmpty()) {
    Campo->SetAsString(QString());
    return;
  }
  if (const int i = kv::ItemDoTexto(opcoes, Texto); i >= 0) {
    Campo->SetAsString(opcoes.at(i));
    return;
  }
  // Nothing has been written to the field by this point, so text matching no option leaves the
  // previous value in place.
  recusa(QStringLiteral(" [") + Texto +
             QStringLiteral("] está incorreto, esse campo só pode ser alterado clicando e escolhendo entre as opções "
                            "disponíveis !!!"),
         QStringLiteral("Atenção"), QStringLiteral("OK"), grade, Campo->FieldName());
}

// Returns the refusal text, or an empty string when nothing stands in the way. It shows nothing
// itself, so it can also be used while a posting holds locks.
QString TEstoqueArq::RecusaExpedicao(const QString& Empresa, const QString& Numero) const {
  if (!Numero.startsWith(QLatin1String("EX"))) return {};
  // Inside a posting the row is read under a share lock, so the answer is the latest committed one
  // and another workstation cannot change the row before this transaction ends.
  if (!estmovdb::LeLinha(sessao_.Rede(),
                         QStringLiteral("select recno from venda where empresa=:e and numero=:n limit 1") +
                             (EmLancamento(sessao_.Rede()) ? QStringLiteral(" lock in share mode") : QString()),
                         {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}})
           .Achou)
    return {};
  return sessao_.Apelido() +
         QStringLiteral(", não é possível excluir ou cancelar pois já existe a expedição de Número [") + Numero +
         QStringLiteral("], será necessário primeiro excluir esta Expedição !!!");
}

// True means the operation may go on, that is, no dispatch was found; false comes after the
// message has been shown. An empty Foco leaves the focus where it is.
bool TEstoqueArq::ExisteExpedicao(const QString& Empresa, const QString& Numero, const QString& Foco) {
  const QString recusa = RecusaExpedicao(Empresa, Numero);
  if (recusa.isEmpty()) return true;
  MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  if (!Foco.isEmpty()) tela_.FocaCampo(Foco);
  return false;
}

// ---------------------------------------------------------------------------
// A purchase's costs and the consignment link
// ---------------------------------------------------------------------------

void TEstoqueArq::RecalcularCusto(const QString& Empresa, const QString& Numero, qint64 Recno, qint64 RecnoItem) {
  TZConnection* rede = sessao_.Rede();
  const ConfiguracaoMovimento& cfg = sessao_.Config;
  // The block may be run again whole after a conflict, so all its working values are declared
  // inside it and start afresh on each run.
  ExecutaLancamento(
      [&] {
        const estmovdb::LinhaLida h = estmovdb::LeLinha(
            rede,
            QStringLiteral("select recno,serie,nf,Vendedor,tipo,empresa,numero,cliente,frete,importacao,DescontoTotal,"
                           "AcrescimoTotal,data,maquina from ") +
                NomeSqlSeguro(mov_.Tipo.TabelaMovimento) + QStringLiteral(" where recno=:r"),
            {{QStringLiteral("r"), Recno}});
        // The order matters when a product appears on two lines: each pass reads the product again
        // after the previous update, so the second line starts from the cost and average the first
        // one wrote.
        const QList<estmovdb::LinhaLida> itens = estmovdb::LeLinhas(
            rede,
            QStringLiteral("select recno,tipo,data,numero,maquina,precovenda,mva,unidade,codigo,empresa,"
                           "icmssubstituicao,qtde,vldesconto,vlacrescimo,ipi,total,icms,reducaoicmssubstituicao,"
                           "qtderelacionada,vlipi from ") +
                NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) + QStringLiteral(" where numero=:n and empresa=:e order by recno"),
            {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}});
        // Leaves only the block, with no product touched.
        if (itens.isEmpty()) return;
        CabecalhoCusto cab;
        cab.Numero = h.Texto("numero");
        cab.Empresa = h.Texto("empresa");
        cab.Tipo = h.Texto("tipo");
        cab.Data = h.Valor("data").toDate().toString(QStringLiteral("dd/MM/yyyy"));
        cab.Maquina = h.Texto("maquina");
        cab.Frete = Currency(h.Numero("frete"));
        cab.AcrescimoTotal = Currency(h.Numero("acrescimototal"));
        cab.Importacao = Currency(h.Numero("importacao"));
        cab.DescontoTotal = Currency(h.Numero("descontototal"));
        double estocada = 0;
        // Stock quantity of the lines being recomputed, in stock units: a line of 3 with a factor
        // of 12 adds 36. With RecnoItem 0 all lines count, otherwise just that one. It has to be
        // complete before the loop below, which hands the same sum to each line's cost
        // calculation.
        for (const estmovdb::LinhaLida& i : itens)
          if (RecnoItem == 0 || i.Valor("recno").toLongLong() == RecnoItem)
            estocada += i.Numero("qtde") * itensmov::fatorEstoque(i.Numero("qtderelacionada"));
        // The server's date, so that workstations with different clocks agree on whether a cost
        // was already updated today.
        const QDate hoje = DateToQDate(AgoraServidor(rede).Data);
        for (const estmovdb::LinhaLida& i : itens) {
          if (RecnoItem != 0 && i.Valor("recno").toLongLong() != RecnoItem) continue;
          // The product as stored now, locked: the average and the costs are
          // computed from what another workstation's posting may have written
          // since this one began, and written over nothing newer.
          const estmovdb::LinhaLida p = estmovdb::LeLinha(
              rede,
              QStringLiteral("select recno,codigo,empresa,tipoproduto,precocompra,pis,atualizado,cofins,customedio,"
                             "precocusto,saldo,precocustoantigo from estoque where codigo=:c and empresa=:e and "
                             "coalesce(tipoproduto,'')<>'Serviço' limit 1 for update"),
              {{QStringLiteral("c"), i.Texto("codigo")}, {QStringLiteral("e"), i.Texto("empresa")}});
          // The query leaves services out, and a product with a null type still counts as goods. A
          // line whose product is not found is passed over and the rest go on.
          if (!p.Achou) continue;
          ItemCusto it;
          it.Tabela = mov_.Tipo.TabelaDetalhe;
          it.Tipo = i.Texto("tipo");
          it.Data = i.Valor("data").toDate().toString(QStringLiteral("dd/MM/yyyy"));
          it.Numero = i.Texto("numero");
          it.Maquina = i.Texto("maquina");
          it.Codigo = i.Texto("codigo");
          it.Empresa = i.Texto("empresa");
          it.Recno = i.Texto("recno");
          it.Qtde = i.Numero("qtde");
          it.QtdeRelacionada = i.Numero("qtderelacionada");
          it.PrecoVenda = Currency(i.Numero("precovenda"));
          it.Total = Currency(i.Numero("total"));
          it.VlIpi = Currency(i.Numero("vlipi"));
          it.VlDesconto = Currency(i.Numero("vldesconto"));
          it.VlAcrescimo = Currency(i.Numero("vlacrescimo"));
          it.Ipi = i.Numero("ipi");
          it.Icms = i.Numero("icms");
          it.IcmsSubstituicao = i.Numero("icmssubstituicao");
          it.ReducaoIcmsSubstituicao = i.Numero("reducaoicmssubstituicao");
          it.Mva = i.Numero("mva");
          // Counts all the document's lines, even when RecnoItem limits the work to one.
          it.ItensDocumento = int(itens.size());
          const Currency unitario =
              TotalizaImpostosMovimento(cab, it, false, estocada, it.Mva, p.Numero("pis"), p.Numero("cofins"));
          const Currency custo(p.Numero("precocusto")), medio(p.Numero("customedio")),
              antigo(p.Numero("precocustoantigo"));
          const double saldo = p.Numero("saldo");
          const QDate atualizado = p.Valor("atualizado").toDate();
          // The average stays as stored unless a branch below replaces it.
          Currency novoMedio = medio;
          if (cfg.metodocustomedio.compare(QLatin1String("Ponderada"), Qt::CaseInsensitive) == 0) {
            novoMedio = CalculaCustoMedio(it.Empresa, it.Codigo, &cab, &it, false);
          } else if (cfg.metodocalculocustomedio && saldo > 0) {
            // The balance is taken as already including this line, hence saldo - q for what was
            // there before. With a balance of 10, a line of 4, a stored cost of 5.00 and a new one
            // of 6.00, the average is (6 x 5 + 4 x 6) / 10 = 5.40. The saldo > 0 test also keeps
            // the division from a zero balance.
            const double q = it.Qtde * itensmov::fatorEstoque(it.QtdeRelacionada);
            novoMedio = Currency(((saldo - q) * double(custo) + q * double(unitario)) / saldo);
          } else if (custo != unitario) {
            // With no average yet, the new cost becomes the average. Otherwise it is the midpoint
            // of the two, so 10.00 and 12.00 give 11.00, except when the product was last updated
            // on the line's date with a matching purchase price, or has no positive stored cost:
            // then the new cost is taken whole.
            if (medio == Currency()) novoMedio = unitario;
            else if (custo > Currency())
              novoMedio = (it.PrecoVenda == Currency(p.Numero("precocompra")) && atualizado.isValid() &&
                           atualizado == i.Valor("data").toDate())
                              ? unitario
                              : Currency((double(medio) + double(unitario)) * 0.5);
            else novoMedio = unitario;
          } else if (medio == Currency()) {
            novoMedio = unitario;
          }
          Currency novoCusto = custo, novoAntigo = antigo;
          QVariant novoAtualizado = p.Valor("atualizado");
          if (cfg.CustoMudaValor) {
            // The previous cost moves at most once a day. A cost of 10 last updated yesterday and
            // recomputed to 12 keeps 10 as the old one; recomputed again today to 13, the old one
            // is still 10, not 12. An unchanged cost that already has an old one beside it moves
            // nothing either.
            if (!(antigo != Currency() && custo == unitario) && atualizado != hoje) {
              novoAntigo = custo;
              novoAtualizado = hoje;
            }
            novoCusto = unitario;
          }
          // With CustoMudaValor off, the cost, the old cost and the date go back just as they were
          // read, which the row lock taken above makes harmless; only the average can differ.
          ExecutaSqlLancamento(QStringLiteral("update estoque set customedio=:m,precocusto=:c,precocustoantigo=:a,"
                                              "atualizado=:d where recno=:r"),
                               {{QStringLiteral("m"), double(novoMedio)},
                                {QStringLiteral("c"), double(novoCusto)},
                                {QStringLiteral("a"), double(novoAntigo)},
                                {QStringLiteral("d"), novoAtualizado},
                                {QStringLiteral("r"), p.Valor("recno")}},
                               rede);
          // Called after the product's own row is updated, and given the new unit cost even when
          // CustoMudaValor kept precocusto as it was.
          AtualizaCustoKitPrima(it.Empresa, it.Codigo, double(unitario));
        }
      },
      rede);
}

bool TEstoqueArq::TestaVinculoConsignacao(const QString& Empresa, const QString& Objeto, const QString& CodigoTipo) {
  // For use while the user is typing, since it opens a message. escreveCabecalho calls
  // RecusaVinculoConsignacao directly and throws, so there the message appears only after the
  // rollback.
  const QString recusa = estmovdb::RecusaVinculoConsignacao(sessao_.Rede(), sessao_.Apelido(), Empresa, Objeto, CodigoTipo);
  if (recusa.isEmpty()) return true;
  MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  return false;
}

namespace estmovdb {

bool GuardadoPelaConsignacao(const QString& Objeto, const QString& CodigoTipo) {
  // The prefix is matched in any case: "vc-15" with type "5" passes, while the same object with
  // type "2" does not.
  return Objeto.left(3).toUpper() == u"VC-" && itensmov::naLista(CodigoTipo, "4561");
}

QString RecusaVinculoConsignacao(TZConnection* Conexao, const QString& Apelido, const QString& Empresa,
                                 const QString& Objeto, const QString& CodigoTipo, bool Travar) {
  // The link is the object itself: a sale of type 1 or 6 in the company whose placa equals Objeto.
  // Travar holds that row under a share lock until the caller's transaction ends.
  const LinhaLida venda = LeLinha(
      Conexao,
      QStringLiteral("select recno,numero from venda where empresa=:e and placa=:p and (tipo='1' or tipo='6') limit 1") +
          (Travar ? QStringLiteral(" lock in share mode") : QString()),
      {{QStringLiteral("e"), Empresa}, {QStringLiteral("p"), Objeto}});
  if (!venda.Achou) return {};
  // Picks what the message quotes: the object for types 1, 4, 5 and 6, the number of the sale
  // found for the others. The refusal itself does not depend on the type.
  const bool proprio = CodigoTipo.size() == 1 && QStringLiteral("1456").contains(CodigoTipo);
  return Apelido + QStringLiteral(" não é permitido fazer essa operação  pois existe uma Venda consignada efetivada [") +
         (proprio ? Objeto : venda.Texto("numero")) + QStringLiteral("] !!!");
}

}  // namespace estmovdb
