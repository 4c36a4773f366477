// The header's money: the one total of a document and the rules that write it
// (the recount after an item, the discount with its maximum and release, the
// surcharge, the freight), the commission, the guard of a paid document's
// values and the freight row of a purchase.
#include <cmath>

#include "common/core/LinhaDaEmpresa.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvCor.h"
#include "stock/EstMovDb.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"

namespace valmov {

// The items of a document that count: neither of kind "R" nor an exchange's.
constexpr const char* kContam =
    " where numero=:n and empresa=:e and coalesce(tipo,'')<>'R' and locate('[Troca]',coalesce(detalhada,''))=0";

QString textoValor(Currency v) { return FormatFloat(QStringLiteral("0.00"), double(v)); }

// A typed amount of the header: refused (told, the focus on Foco) when it is no
// amount; a negative one ends the rule silently.
double valorDigitado(const SessaoMovimento& S, TelaMovimento& Tela, const QString& Texto, const QString& Nome,
                     const QString& Foco) {
  // Clearing the field counts as typing zero, so an amount can be removed without a message.
  if (Texto.trimmed().isEmpty()) return 0;
  const NumeroDigitado n = LeNumeroDigitado(Texto, LimitesNumero{2, 999999999.99, true});
  if (!n.Valido) {
    MostraMensagem(TextoNumeroRecusado(S.Apelido(), Nome, n), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed,
                   0, 0);
    // The focus moves before Abort, which raises an exception and so also keeps the caller from
    // assigning anything to the field.
    Tela.FocaCampo(Foco);
    Abort();
  }
  // Zero passes, -5 stops here without a message. Callers can therefore rely on a value of zero or
  // more.
  if (n.Valor < 0) Abort();
  return n.Valor;
}

}  // namespace valmov

ValoresCabecalho TEstoqueArq::valoresCabecalho() const {
  // The header's values as they stand on screen, with changes not stored yet. The order must
  // follow the members of ValoresCabecalho: all four are amounts, so two of them swapped would
  // compile and give a wrong total.
  return {dinheiro("descontototal"), dinheiro("acrescimototal"), dinheiro("frete"), dinheiro("importacao")};
}

// The same four values, read from the table with the row locked. The lock lasts until the
// transaction ends, so this belongs inside ExecutaLancamento, as in TotalizaMovimento; outside a
// transaction it would be released at once and protect nothing. The member order is that of
// valoresCabecalho.
ValoresCabecalho TEstoqueArq::valoresCabecalhoTravado(const QVariant& Recno) const {
  const estmovdb::LinhaLida h =
      estmovdb::LeLinha(sessao_.Rede(),
                        QStringLiteral("select descontototal,acrescimototal,frete,importacao from ") +
                            NomeSqlSeguro(mov_.Tipo.TabelaMovimento) + QStringLiteral(" where recno=:r for update"),
                        {{QStringLiteral("r"), Recno}});
  return {Currency(h.Numero("descontototal")), Currency(h.Numero("acrescimototal")), Currency(h.Numero("frete")),
          Currency(h.Numero("importacao"))};
}

// The one calculation behind every header total here. It sums the items, estimates the tax
// substitution, lets the tax routine replace parts of that where an option asks for it, and has
// TotalDoMovimento join the result with the header values it is given. It returns the result and
// leaves storing to the caller: a field while the header is being edited, an update otherwise.
TEstoqueArq::TotalCalculado TEstoqueArq::CalculaTotal(const QString& Numero, const QString& Empresa,
                                                      const QString& Cliente, const ValoresCabecalho& Cabecalho,
                                                      bool Impostos) {
  TZConnection* rede = sessao_.Rede();
  const QString itens = NomeSqlSeguro(mov_.Tipo.TabelaDetalhe);
  const ParametrosSql chave{{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}};
  TotalCalculado r;
  const estmovdb::LinhaLida s = estmovdb::LeLinha(
      rede,
      QStringLiteral("select coalesce(sum(total),0) t,coalesce(sum(valorfrete),0) f,coalesce(sum(vldesconto),0) d,"
                     "coalesce(sum(vlipi),0) p,coalesce(sum(despesaaduaneira),0)+coalesce(sum(valorimportacao),0) c,"
                     "coalesce(sum(cofvcofins),0)+coalesce(sum(pisvpis),0) pc from ") +
          itens + QLatin1String(valmov::kContam),
      chave);
  // TotalItens is the goods alone, while Itens.Itens includes the items' freight: goods of 100
  // with freight of 10 give 100 and 110. The discount percentage on screen is taken from the
  // first, so the two must not be merged.
  r.TotalItens = Currency(s.Numero("t"));
  r.Itens.Itens = Currency(s.Numero("t") + s.Numero("f"));
  r.Itens.Descontos = Currency(s.Numero("d"));
  r.Itens.Ipi = Currency(s.Numero("p"));
  // PIS and COFINS join the import costs only when a purchase has such costs. Costs of 50 with 9
  // of these taxes give 59; with costs of 0 the 9 is left out and Importacao stays unset.
  if (mov_.Tipo.Tipo == TipoMovimento::Compra && s.Numero("c") > 0)
    r.Itens.Importacao = Currency(s.Numero("c") + s.Numero("pc"));
  // The company's options: those that put the tax routine's totals
  // in place of the estimate, and a foreign supplier's alternative import total.
  const estmovdb::LinhaLida o = estmovdb::LeLinha(
      rede,
      QStringLiteral("select upper(coalesce(calcularicmsretido,'')) retido,upper(coalesce(nfecalcimportacaoalternativo,"
                     "'')) alternativa from empresa where "
                     "descricao=:e limit 1"),
      {{QStringLiteral("e"), Empresa}});
  // The estimate: the items whose tax code, read as the notes read it (a
  // Simples company's CSOSN without its origin is no CST), carries substitution.
  const bool simples = RegimeDeCsosn(Empresa, rede);
  // Two filters apply: the query drops items without a substitution rate, and the loop drops those
  // whose tax code carries no substitution, which depends on the company's regime. The sum runs in
  // double and becomes Currency once at the end, so the items are not rounded one by one.
  double st = 0;
  for (const estmovdb::LinhaLida& i :
       estmovdb::LeLinhas(rede,
                          QStringLiteral("select icmssubstituicao,total,valorfrete,mva,sittrib from ") + itens +
                              QLatin1String(valmov::kContam) + QStringLiteral(" and icmssubstituicao>0"),
                          chave))
    if (CstTemSubstituicao(CodigoTributarioDoRegime(i.Texto("sittrib"), simples)))
      st += IcmsStEstimadoItem(i.Numero("icmssubstituicao"), i.Numero("total"), i.Numero("valorfrete"), i.Numero("mva"));
  r.Itens.IcmsSt = Currency(st);
  const bool retido = o.Texto("retido") == u"T";
  // The length test keeps an empty or longer code from matching as a substring of the list. The
  // supplier's country is looked up just for these entry types, and only when the company has the
  // alternative import option on.
  const bool entrada = mov_.Tipo.CodigoTipo.size() == 1 && QStringLiteral("247BFZ").contains(mov_.Tipo.CodigoTipo);
  bool estrangeiro = false;
  if (entrada && o.Texto("alternativa") == u"T") {
    const QString pais = estmovdb::LeLinha(rede,
                                           QStringLiteral("select pais from fornec where fantasia=:c") +
                                               EmpresaPrimeiroSql(),
                                           {{QStringLiteral("c"), Cliente}, {QStringLiteral("empresa"), Empresa}})
                             .Texto("pais")
                             .trimmed();
    // A supplier without a country counts as domestic, so a blank registration does not switch the
    // document to the alternative import total.
    estrangeiro = !pais.isEmpty() && pais != u"BRASIL";
  }
  TotaisImpostos t;
  // The tax routine runs when the caller asks for it or when an option needs its totals. An
  // ordinary recount with neither option does without it and stays with the estimate above.
  if (Impostos || retido || estrangeiro)
    t = CalculaIcmsMovimento(sessao_.Base.Config, mov_.Tipo.TabelaDetalhe, Cliente, Empresa, Numero,
                             double(Cabecalho.Acrescimo), double(Cabecalho.Importacao), QString(), rede);
  // A routine total of zero does not erase the estimate. This has to come before TotalDoMovimento,
  // which reads r.Itens.
  if (retido && t.TotalIcmsST > 0) r.Itens.IcmsSt = Currency(t.TotalIcmsST);
  r.Total = TotalDoMovimento(mov_.Tipo.Tipo, r.Itens, Cabecalho);
  // Replaces the finished total and not one of its parts, so it must follow TotalDoMovimento: with
  // 1000 worked out and an alternative of 1240, the document's total is 1240. TotalItens and
  // r.Itens keep their own values.
  if (estrangeiro && t.TotalImportacaoAlternativa > 0) r.Total = Currency(t.TotalImportacaoAlternativa);
  return r;
}

void TEstoqueArq::TotalizaMovimento() {
  // An empty list in browse has no document to total. An empty dataset in another state goes on,
  // because a first header may be in the middle of being typed.
  if (!Venda.Active() || (Venda.IsEmpty() && Venda.State() == dsBrowse)) return;
  const qint64 recno = Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  // While the header is open the total goes into its field and is stored with the rest of the
  // edit. An update of the table at this point would work from stored values and miss what has
  // just been typed.
  if (Venda.State() != dsBrowse) {
    const TotalCalculado c =
        CalculaTotal(texto("Numero"), texto("empresa"), texto("cliente"), valoresCabecalho(), false);
    Venda.FieldByName(QStringLiteral("total"))->SetAsFloat(double(c.Total));
    return;
  }
  // Not being edited: the header's values as stored, which another workstation
  // may have changed since the screen read them.
  ExecutaLancamento(
      [&] {
        // The locked read is an argument, so it runs before CalculaTotal starts summing. Another
        // workstation changing the same header's discount then waits until this total is written,
        // and the total matches the values it was made from.
        const TotalCalculado c =
            CalculaTotal(texto("Numero"), texto("empresa"), texto("cliente"), valoresCabecalhoTravado(recno), false);
        ExecutaSqlLancamento(QStringLiteral("update ") + NomeSqlSeguro(mov_.Tipo.TabelaMovimento) +
                                 QStringLiteral(" set total=:t where recno=:r"),
                             {{QStringLiteral("t"), double(c.Total)}, {QStringLiteral("r"), recno}}, sessao_.Rede());
      },
      sessao_.Rede());
  // The update went past the dataset, so the row is read again; until then the list would still
  // show the old total.
  releNoRegistro(recno);
}

// ---------------------------------------------------------------------------
// Discount, surcharge and freight
// ---------------------------------------------------------------------------

void TEstoqueArq::VendaDescontoTotalSetText(TField* Campo, const QString& Texto) {
  // With payments attached the typed text is dropped and the field keeps its value. The test comes
  // before the amount is read, so the user is told about the payments and not about a badly typed
  // number.
  if (mov_.Documento.TemFinanceiro) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(" não é possível alterar valores de um movimento que já tenha "
                                                      "pagamentos associados a ela, para tal é necessário excluir "
                                                      "todos os pagamentos referentes a [") +
                       texto("Numero") + QStringLiteral("] no Módulo Financeiro."),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  const double valor =
      valmov::valorDigitado(sessao_, tela_, Texto, QStringLiteral("Valor Desconto"), QStringLiteral("DbDescontoTotal"));
  // The total is not recounted here as it is for the surcharge and the freight:
  // VendaDESCONTOTOTALValidate does that, since a discount may first need a release.
  Campo->SetAsFloat(valor);
}

void TEstoqueArq::VendaDESCONTOTOTALValidate(TField*) {
  const ValoresCabecalho v = valoresCabecalho();
  const TotalCalculado c = CalculaTotal(texto("Numero"), texto("empresa"), texto("cliente"), v, true);
  double percentual = 0;
  // Cleared before the test, so a release given for an earlier discount does not cover this one.
  // It takes the percentage again once the supervisor has agreed, and stays 0 for a discount
  // within the limit.
  DescontoLiberado = 0;
  // One call answers whether a release is needed and fills percentual, which is then shown to the
  // supervisor, written into the description and kept in DescontoLiberado.
  if (DescontoPedeLiberacao(mov_.Tipo.CodigoTipo, sessao_.Config.DescontoMaximo, v.Desconto, c.Itens, &percentual)) {
    const QString maximo = FormatFloat(QStringLiteral("0.00"), sessao_.Config.DescontoMaximo);
    MostraMensagem(sessao_.Apelido() + QStringLiteral(" Desconto superior ao Máximo permitido na configuração que é de (") +
                       maximo +
                       QStringLiteral(" %). Será necessário entrar com a Senha do Supervisor ou desistir da Operação. "
                                      "Tecle (Enter) !!!"),
                   QStringLiteral("Liberação de Desconto !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
    if (!LiberacaoSupervisor(sessao_.Base, QStringLiteral("Liberação de Desconto"),
                             QStringLiteral("liberadescontomovimentosuperior"), QString(), 0, clRed, percentual,
                             QStringLiteral("Liberada Desconto superior ao Configurado o Cliente(a) ") +
                                 texto("cliente") + QStringLiteral(" Número:") + texto("Numero") +
                                 QStringLiteral(" Desconto de ") +
                                 FormatFloat(QStringLiteral("0.00"), percentual))) {
      // A refused release drops the whole header edit, so the discount goes back to the stored one
      // together with any other change pending in it.
      Venda.Cancel();
      Abort();
    }
    DescontoLiberado = percentual;
  }
  Venda.FieldByName(QStringLiteral("total"))->SetAsFloat(double(c.Total));
  // The percentage on screen is based on the goods alone, without the items' freight that
  // Itens.Itens includes.
  tela_.MostraDescontoPercentual(PartilhaDesconto(v.Desconto, c.TotalItens));
}

void TEstoqueArq::VendaAcrescimoTotalSetText(TField* Campo, const QString& Texto) {
  const double valor =
      valmov::valorDigitado(sessao_, tela_, Texto, QStringLiteral("Valor Acréscimo"), QStringLiteral("DbAcrescimo"));
  // The field is set before valoresCabecalho reads it back; the other way round, the total would
  // be made with the previous surcharge.
  Campo->SetAsFloat(valor);
  const TotalCalculado c = CalculaTotal(texto("Numero"), texto("empresa"), texto("cliente"), valoresCabecalho(), true);
  Venda.FieldByName(QStringLiteral("total"))->SetAsFloat(double(c.Total));
}

void TEstoqueArq::VendaFRETESetText(TField* Campo, const QString& Texto) {
  const double valor =
      valmov::valorDigitado(sessao_, tela_, Texto, QStringLiteral("Valor Acréscimo"), QStringLiteral("DbAcrescimo"));
  // Set before the recount for the same reason as the surcharge. This is the header's freight,
  // which enters through ValoresCabecalho, apart from the items' valorfrete that CalculaTotal sums
  // from the detail table.
  Campo->SetAsFloat(valor);
  const TotalCalculado c = CalculaTotal(texto("Numero"), texto("empresa"), texto("cliente"), valoresCabecalho(), true);
  Venda.FieldByName(QStringLiteral("total"))->SetAsFloat(double(c.Total));
}

void TEstoqueArq::NaoAlteraComFinanceiro(TField*) {
  if (!mov_.Documento.TemFinanceiro) return;
  TZQuery& itens = Itens();
  if (!itens.Active() || itens.IsEmpty()) return;
  // Compares the item on screen with its stored row to see which value was changed, so changes to
  // other columns of a paid document pass. An item with no stored row has nothing to compare and
  // passes as well.
  const estmovdb::LinhaLida gravado =
      estmovdb::LeLinha(sessao_.Rede(),
                        QStringLiteral("select vldesconto,desconto,precovenda,qtde from ") +
                            NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) + QStringLiteral(" where recno=:r"),
                        {{QStringLiteral("r"), itens.FieldByName(QStringLiteral("recno"))->AsLargeInt()}});
  if (!gravado.Achou) return;
  static const struct {
    const char* Coluna;
    const char* Nome;
  } valores[] = {{"vldesconto", " valor do desconto "},
                 {"desconto", " desconto "},
                 {"precovenda", " preço "},
                 {"qtde", " quantidade "}};
  for (const auto& v : valores) {
    const double agora = itens.FieldByName(QString::fromLatin1(v.Coluna))->AsFloat();
    // Both sides are floating point, so equality is tested with a tolerance far below a cent:
    // 10.00 against 10.01 differs by 0.01 and is refused, while a rounding residue is not. The
    // first column that differs, in the order of the table above, is the one named in the message.
    if (std::abs(agora - gravado.Numero(v.Coluna)) < 1e-9) continue;
    // The item goes back to its stored values before the refusal is shown, so the changed amount
    // does not stay in the grid.
    itens.Cancel();
    recusa(QStringLiteral(" não é possível alterar o valor do [") + QString::fromLatin1(v.Nome) +
               QStringLiteral("] de um movimento que já tenha pagamentos associados a ela, para tal é necessário "
                              "excluir todos os pagamentos referentes a [") +
               texto("Numero") + QStringLiteral("] no módulo financeiro."),
           QStringLiteral("Atenção"), QStringLiteral("ERRO"), QStringLiteral("DbgVendaDetalhe"));
  }
}

// ---------------------------------------------------------------------------
// Commission
// ---------------------------------------------------------------------------

void TEstoqueArq::VendaComissaoValidate(TField* Campo) {
  // The document's IPI is summed from the stored items and handed to ValorComissao apart from the
  // total, together with the percentage in the field. The coalesce gives 0 for a document without
  // items, so the calculation still receives a number.
  const estmovdb::LinhaLida ipi =
      estmovdb::LeLinha(sessao_.Rede(),
                        QStringLiteral("select coalesce(sum(vlipi),0) v from ") + NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) +
                            QStringLiteral(" where ") + QLatin1String(estmovdb::kLinhaQueConta) +
                            QStringLiteral(" and numero=:n and empresa=:e"),
                        {{QStringLiteral("n"), texto("Numero")}, {QStringLiteral("e"), texto("empresa")}});
  Venda.FieldByName(QStringLiteral("vlcomissao"))
      ->SetAsFloat(double(ValorComissao(dinheiro("total"), Currency(ipi.Numero("v")), Campo->AsFloat())));
}

void TEstoqueArq::VendaVlComissaoSetText(TField* Campo, const QString& Texto) {
  const double valor = valmov::valorDigitado(sessao_, tela_, Texto, QStringLiteral("Valor Comissão"), QString());
  // The percentage is worked out only for a total above zero, which keeps the division away from
  // zero. For any other total comissao stays as it is and the typed amount is still accepted.
  const Currency total = dinheiro("total");
  // The percentage the typed value makes of the total; the value stays as typed.
  if (total > Currency())
    Venda.FieldByName(QStringLiteral("comissao"))->SetAsFloat(PercentualComissao(Currency(valor), total));
  // Assigned last on purpose: setting comissao can lead VendaComissaoValidate to rewrite
  // vlcomissao from the percentage. On a total of 300 a typed 10 is 3.33...%, which may not lead
  // back to exactly 10, and this line restores the typed amount.
  Campo->SetAsFloat(valor);
}

// ---------------------------------------------------------------------------
// The freight row of a purchase
// ---------------------------------------------------------------------------

void TEstoqueArq::AbrirFrete() {
  const QString codigo = mov_.Tipo.CodigoTipo;
  if (codigo != u"2" && codigo != u"4") return;
  // With no document listed the dataset is closed, so the freight of the one shown before does not
  // stay on screen.
  if (!Venda.Active() || Venda.IsEmpty()) {
    Frete.Close();
    return;
  }
  // The row of the listed document in its own table: in history mode the
  // recno is the history table's, which in venda names another document.
  AbreConsultaParametros(&Frete, sessao_.Rede(),
                         QStringLiteral("select recno,frete,empresa,numero,cliente from ") +
                             mov_.Tipo.TabelaMovimento + QStringLiteral(" where recno=:r"),
                         {{QStringLiteral("r"), Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt()}});
}

namespace {

// The freight payable of this company's movement: another company may number
// its purchases the same way.
bool temFretePagar(TZConnection* Rede, const QString& Empresa, const QString& Numero) {
  // The payable is recognised by its document number, the purchase's number followed by "-FR":
  // purchase 1520 is looked up as "1520-FR". Any row counts, with no regard to its being paid or
  // open.
  return estmovdb::LeLinha(Rede, QStringLiteral("select recno from recpag where empresa=:e and documento=:d limit 1"),
                           {{QStringLiteral("e"), Empresa}, {QStringLiteral("d"), QString(Numero + QStringLiteral("-FR"))}})
      .Achou;
}

const char* const kFreteJaLancado =
    ", já existe lançamento de frete para esse movimento não será possível alterar esse valor, "
    "será necessário excluir no financeiro o Frete lançado !!!";

}  // namespace

void TEstoqueArq::FreteBeforeEdit(TDataSet*) {
  // A document in history is read only, its freight and the costs it makes too.
  if (mov_.Historico) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(" não é permitido alterar histórico !!!"),
                   QStringLiteral("Operação Incorreta !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
    Abort();
  }
  // Asked when the edit begins, so the user does not type a value that would be refused on saving.
  // It holds no lock, which is why FreteBeforePost asks again.
  if (temFretePagar(sessao_.Rede(), Frete.FieldByName(QStringLiteral("empresa"))->AsString(),
                    Frete.FieldByName(QStringLiteral("numero"))->AsString()))
    recusa(QString::fromUtf8(kFreteJaLancado), QStringLiteral("Atenção"), QStringLiteral("ERRO"), QString());
}

void TEstoqueArq::FretefreteSetText(TField* Campo, const QString& Texto) {
  const double valor =
      valmov::valorDigitado(sessao_, tela_, Texto, QStringLiteral("Valor Frete"), QStringLiteral("DbFrete"));
  Campo->SetAsFloat(valor);
}

// The freight and the purchase's costs it changes are stored together; the
// freight payable is offered once they are.
void TEstoqueArq::FreteBeforePost(TDataSet*) {
  // The four values are copied out first because the transaction below works from them and the
  // dataset's own edit is cancelled afterwards.
  const qint64 recno = Frete.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  const double frete = Frete.FieldByName(QStringLiteral("frete"))->AsFloat();
  const QString empresa = Frete.FieldByName(QStringLiteral("empresa"))->AsString();
  const QString numero = Frete.FieldByName(QStringLiteral("numero"))->AsString();
  // The payable may have been written by another workstation since the edit
  // began: checked again under the document's lock, the freight then stays.
  bool lancado = false;
  try {
    ExecutaLancamento(
        [&] {
          // Read for its lock alone; the result is not used. The payable is looked for after it,
          // so two workstations storing the freight of the same purchase go one after the other.
          estmovdb::LeLinha(sessao_.Rede(), QStringLiteral("select recno from venda where recno=:r for update"),
                            {{QStringLiteral("r"), recno}});
          lancado = temFretePagar(sessao_.Rede(), empresa, numero);
          // Leaves the transaction with nothing written. The user is told after it has ended, so
          // the purchase does not stay locked while a message box waits for an answer.
          if (lancado) return;
          ExecutaSqlLancamento(QStringLiteral("update venda set frete=:f where recno=:r"),
                               {{QStringLiteral("f"), frete}, {QStringLiteral("r"), recno}}, sessao_.Rede());
          // Kept in the same transaction as the freight: if the costs cannot be worked out the
          // exception undoes the freight too, which is what the message below tells the user.
          RecalcularCusto(empresa, numero, recno);
        },
        sessao_.Rede());
  } catch (const EAbort&) {
    // A deliberate abort passes on untouched, so it does not show up as a failure to store the
    // freight.
    throw;
  } catch (const std::exception& e) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", o frete não foi gravado, nada foi alterado: ") +
                       QString::fromUtf8(e.what()),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    Abort();
  }
  if (lancado) {
    Frete.Cancel();
    Frete.Refresh();
    recusa(QString::fromUtf8(kFreteJaLancado), QStringLiteral("Atenção"), QStringLiteral("ERRO"), QString());
  }
  // The update has already stored the freight, so the dataset's pending edit is dropped and the
  // row read again instead of being written a second time.
  Frete.Cancel();
  Frete.Refresh();
  // The purchase in the main list is read again only while it is not being edited, since reloading
  // it would disturb what is being typed there.
  if (Venda.State() == dsBrowse) releNoRegistro(recno);
  tela_.PagamentoFrete();
}
