/*
 * Finds a stored sale and takes it into the dispatch in progress. The list functions build a
 * statement with its values for AbreConsultaExpedicao to open, while the number and object
 * searches run theirs at once and hand back the first row as a VendaCaptura. CapturaExpedicao then
 * settles whether that row already has a dispatch document and writes the withdrawal, the claim
 * and the new document in one posting. After that posting it refills the work table and points Exp
 * at the new sale; until then both still describe the dispatch on the screen, which the withdrawal
 * depends on.
 */
#include "pos/CxExpedicaoCapturaRegras.h"

#include <QDate>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "pos/CxCaixaImpComum.h"
#include "stock/UntFuncoesEstoque.h"

using namespace expedicao;

namespace {

// Sales not yet dispatched complete.
const QString& naoCompleta() {
  // Opens with "and", so it goes behind an existing where condition. The coalesce lets a sale
  // whose serie is null through; a plain serie<>'OK' would drop it.
  static const QString s = QStringLiteral(" and coalesce(serie,'')<>'OK'");
  return s;
}
const QString& camposBusca() {
  static const QString s = QStringLiteral("select cliente,total,numero,empresa,placa,tipo from venda where empresa=:e");
  return s;
}

VendaCaptura busca(TZConnection* Rede, const QString& Sql, const Valores& V) {
  TZQuery c(Rede);
  Abre(c, Sql + QStringLiteral(" limit 0,1"), V);
  return LeVendaCaptura(c);
}

QString oitoDigitos(const QString& t) { return CompletaZeros(InteiroDoTexto(t).value_or(0), 8); }
QString dezDigitos(const QString& t) { return CompletaZeros(InteiroDoTexto(SoNumeros(t, 0).trimmed()).value_or(0), 10); }

// The capture lost to another workstation: the posting rolls back.
struct VendaOcupada {};

// One work row per dispatch item of the document (linhaorigem: the item's recno,
// whole: a shop's item numbers run far past the four places of numero_item).
// metroquadrado keeps what had been delivered on it when it was captured.
void preencheItens(TZConnection* Rede, const QString& Empresa, const QString& Documento) {
  TZQuery d(Rede);
  Abre(d, QStringLiteral("select * from vendadet where empresa=:e and numero=:n and tipo='E' order by recno"),
       {{"e", Empresa}, {"n", Documento}});
  QList<QVariantList> linhas;
  for (d.First(); !d.Eof(); d.Next()) {
    // lucropresumido holds the quantity delivered so far on a dispatch item: CapturaExpedicao
    // starts it at 0.
    const double qtde = Num(d, "qtde"), entregue = Num(d, "lucropresumido");
    // The values follow the column list of the insert below position by position, 22 to a row, so
    // a change to one needs the same change to the other. checado starts as OK when delivered
    // equals sold: 2,5 of 2,5 gives OK, 1 of 2,5 gives N. altura also starts at the delivered
    // quantity and is what the custody notes read as handed over.
    linhas << QVariantList{QStringLiteral("N"),
                           qtde,
                           Txt(d, "codigofornecedor"),
                           Num(d, "precovenda"),
                           Num(d, "vldesconto"),
                           Num(d, "desconto"),
                           Num(d, "total"),
                           Txt(d, "codigo"),
                           Documento,
                           Txt(d, "classificacaofiscal"),
                           Empresa,
                           QStringLiteral("E"),
                           Igual(qtde, entregue) ? QStringLiteral("OK") : QStringLiteral("N"),
                           Txt(d, "descricao"),
                           Txt(d, "detalhada"),
                           Txt(d, "unidade"),
                           Num(d, "vlacrescimo"),
                           Num(d, "acrescimo"),
                           entregue,
                           0,
                           entregue,
                           Txt(d, "recno").toLongLong()};
  }
  LimpaItensExpedicao();
  // In rows of ten: a statement's values are bound by name, one by one.
  ExecutaLancamento(
      [&] {
        // 23 items go in as 10, 10 and 3, since mid() stops at the end of the list. A document
        // without items runs no insert and leaves the work table empty.
        for (qsizetype k = 0; k < linhas.size(); k += 10) {
          ParametrosSql p;
          const QString valores = ParametrosLinhas(linhas.mid(k, 10), p);
          ExecutaSqlLancamento(QStringLiteral("insert into ") + TabelaItensExpedicao() +
                                   QStringLiteral(" (imprimiu,qtde,codigofornecedor,precovenda,vldesconto,desconto,"
                                                  "total,codigo,numero,classificacaofiscal,empresa,tipo,checado,"
                                                  "descricao,detalhada,unidade,vlacrescimo,acrescimo,altura,largura,"
                                                  "metroquadrado,linhaorigem) values ") +
                                   valores,
                               p, ConexaoItensExpedicao());
        }
      },
      ConexaoItensExpedicao());
}

}  // namespace

void AbreConsultaExpedicao(TZConnection* Rede, TZQuery& Venda, const ConsultaExpedicao& C) {
  Venda.SetConnection(Rede);
  Abre(Venda, C.Sql, C.V);
}

ConsultaExpedicao ListaDocumentosAbertos(const QString& Empresa) {
  return {QStringLiteral("select * from venda where empresa=:e and tipo='E' and placa like 'EX%' order by data desc"),
          {{"e", Empresa}}};
}

// The parentheses keep the row of ors as a single condition; without them the company, tipo and
// serie tests would bind to the outer alternatives alone. Sales with an empty or null placa are
// included, while one already captured has an EX- placa and drops out.
ConsultaExpedicao ListaVendasAguardando(const QString& Empresa) {
  return {QStringLiteral("select * from venda where empresa=:e and tipo='1' and (placa like 'VN-%' or placa like "
                         "'OR-%' or placa like 'DV-%' or placa like 'DAV%' or placa like 'PV%' or placa='' or placa "
                         "is null)") +
              naoCompleta() + QStringLiteral(" order by data desc limit 0,50"),
          {{"e", Empresa}}};
}

ConsultaExpedicao ListaCustodia() {
  return {QStringLiteral("select * from venda where tipo='E' and serie='CT' order by data"), {}};
}

ConsultaExpedicao ListaVendasDoCaixa(const QString& Empresa) {
  return {QStringLiteral("select * from venda where empresa=:e and tipo='1' and (placa like 'VN-%' or placa like "
                         "'OR-%') order by data"),
          {{"e", Empresa}}};
}

ConsultaExpedicao BuscaPorData(const QString& Empresa, const QDate& Data) {
  return {QStringLiteral("select * from venda where empresa=:e") + naoCompleta() +
              QStringLiteral(" and data=:d order by numero"),
          {{"e", Empresa}, {"d", Data}}};
}

ConsultaExpedicao BuscaPorNome(const QString& Empresa, const QString& Nome) {
  return {QStringLiteral("select * from venda where empresa=:e") + naoCompleta() +
              QStringLiteral(" and cliente like :c order by data"),
          {{"e", Empresa}, {"c", QString(Nome + QLatin1Char('%'))}}};
}

ConsultaExpedicao VendaPorNumero(const QString& Empresa, const QString& Numero) {
  return {QStringLiteral("select * from venda where empresa=:e and numero=:n"), {{"e", Empresa}, {"n", Numero}}};
}

// C is written before it is tested, so after a false result it holds the last statement tried.
// With SoRomaneio just the open documents are tried; otherwise the waiting sales come first and
// the open documents are the fallback.
bool ConsultaInicialCaptura(const TExpedicaoEmCurso& Exp, ConsultaExpedicao& C) {
  const auto temLinhas = [&Exp](const ConsultaExpedicao& k) {
    TZQuery c(Exp.Sessao.Rede);
    Abre(c, k.Sql, k.V);
    return !c.IsEmpty();
  };
  const QString empresa = Exp.EmpresaEmVigor;
  if (Exp.Config.SoRomaneio) {
    C = ListaDocumentosAbertos(empresa);
    if (temLinhas(C)) return true;
    MensagemExpedicao(3);
    return false;
  }
  C = ListaVendasAguardando(empresa);
  if (temLinhas(C)) return true;
  C = ListaDocumentosAbertos(empresa);
  if (temLinhas(C)) return true;
  MensagemExpedicao(4);
  return false;
}

// Fields are looked up by name and a missing or null one is left empty, because the selects
// differ: the lists bring whole rows, the searches six columns without vendedor, observacao and
// serie.
VendaCaptura LeVendaCaptura(const TDataSet& c) {
  VendaCaptura v;
  if (!c.Active() || c.IsEmpty()) return v;
  // The row the list stands on, its last row too.
  const auto t = [&c](const char* campo) {
    TField* f = c.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsString() : QString();
  };
  v.Empresa = t("empresa");
  v.Numero = t("numero");
  v.Placa = t("placa").trimmed();
  v.Cliente = t("cliente");
  v.Vendedor = t("vendedor");
  v.Observacao = t("observacao");
  v.Tipo = t("tipo").trimmed();
  v.Serie = t("serie").trimmed();
  if (TField* f = c.FindField(QStringLiteral("total")); f && !f->IsNull()) v.Total = f->AsFloat();
  return v;
}

QString CompletaNumeroExpedicao(TZConnection* Rede, const QString& Empresa, const QString& Texto, bool Romaneio,
                                const QString& Sufixo) {
  const QString t = Texto.trimmed();
  if (t.contains(QLatin1String("VN"))) return t;
  const QString prefixo = Romaneio ? QStringLiteral("EX-") : QStringLiteral("VN-");
  const int barra = t.indexOf(QLatin1Char('/'));
  // For 12/25 the slash is at 2: left gives 12, padded to 00000012, and mid(2,3) gives /25. The
  // suffix comes from the text here, so Sufixo plays no part.
  if (barra >= 0) return prefixo + oitoDigitos(t.left(barra)) + t.mid(barra, 3);
  if (busca(Rede, camposBusca() + QStringLiteral(" and numero like :n") + naoCompleta(),
            {{"e", Empresa}, {"n", QString(QStringLiteral("EX-") + oitoDigitos(t) + QLatin1Char('%'))}})
          .Existe())
    return t;
  return Romaneio ? QString(prefixo + oitoDigitos(t)) : QString(prefixo + oitoDigitos(t) + QLatin1Char('/') + Sufixo);
}

VendaCaptura BuscaNumeroExpedicao(TZConnection* Rede, const QString& Empresa, const QString& Texto, bool Romaneio,
                                  const QString& Sufixo) {
  const QString t = Texto.trimmed();
  // The open document is looked for before CompletaNumeroExpedicao is called, because that
  // function hands such a number back as typed, and the exact matches below would not find the
  // document by it.
  if (!Romaneio && !t.contains(QLatin1String("VN")) && !t.contains(QLatin1Char('/'))) {
    // An open dispatch document of that number is offered as it stands.
    const VendaCaptura aberto =
        busca(Rede, camposBusca() + QStringLiteral(" and numero like :n") + naoCompleta(),
              {{"e", Empresa}, {"n", QString(QStringLiteral("EX-") + oitoDigitos(t) + QLatin1Char('%'))}});
    if (aberto.Existe()) return aberto;
  }
  const QString numero = CompletaNumeroExpedicao(Rede, Empresa, t, Romaneio, Sufixo);
  if (Romaneio) return busca(Rede, camposBusca() + QStringLiteral(" and placa=:n"), {{"e", Empresa}, {"n", numero}});
  VendaCaptura v =
      busca(Rede, camposBusca() + QStringLiteral(" and placa=:n") + naoCompleta(), {{"e", Empresa}, {"n", numero}});
  if (!v.Existe())
    v = busca(Rede, camposBusca() + QStringLiteral(" and numero=:n") + naoCompleta(), {{"e", Empresa}, {"n", numero}});
  return v;
}

VendaCaptura BuscaObjetoExpedicao(TZConnection* Rede, const QString& Empresa, const QString& Texto, bool PeloBotao,
                                  QString& Pv, QString& Outro) {
  const QString t = Texto.trimmed();
  // Pv and Outro are filled before the searches, so the caller has both numbers for message X6
  // when nothing is found. Typed 123 gives PV0000000123, with DAV0000000123 from the button or
  // OR-00000123 after Enter.
  Pv = QStringLiteral("PV") + dezDigitos(t);
  VendaCaptura v;
  if (PeloBotao) {
    Outro = QStringLiteral("DAV") + dezDigitos(t);
    v = busca(Rede, camposBusca() + QStringLiteral(" and placa=:p") + naoCompleta(), {{"e", Empresa}, {"p", Outro}});
  } else {
    Outro = QStringLiteral("OR-") + oitoDigitos(t);
    v = busca(Rede, camposBusca() + QStringLiteral(" and placa like :p") + naoCompleta(),
              {{"e", Empresa}, {"p", QString(Outro + QLatin1Char('%'))}});
  }
  if (!v.Existe())
    v = busca(Rede, camposBusca() + QStringLiteral(" and placa=:p") + naoCompleta(), {{"e", Empresa}, {"p", Pv}});
  return v;
}

QString TextoCaptura(const QString& Id, const QString& A, const QString& B, const QString& C) {
  const QString u = UsuarioLogado;
  if (Id == u"X1") return u + QStringLiteral(", nenhuma expedição com data ") + A + QStringLiteral(" foi encontrada !!!");
  if (Id == u"X2") return u + QStringLiteral(" a data  está Incorreta, por favor Verifique.");
  if (Id == u"X3") return u + QStringLiteral(", Número: ") + A + QStringLiteral(" não foi Encontrado !!!");
  if (Id == u"X4")
    return u + QStringLiteral(", a Nota de Venda a ser capturada [") + A + QStringLiteral("] Pertence a [") + B +
           QStringLiteral("] valor de [") + C + QStringLiteral("] ?");
  if (Id == u"X5") return u + QStringLiteral(", nenhuma expedição em nome ") + A + QStringLiteral(" foi encontrada !!!");
  if (Id == u"X6")
    return u + QStringLiteral(", Número de objeto não encontrado nem Pré-venda (") + A + QStringLiteral(") nem (") + B +
           QStringLiteral(")!!!");
  if (Id == u"X7")
    return u + QStringLiteral(
                   ", existem itens pendentes de check na última nota de caixa capturada portanto esta voltará para "
                   "a lista de notas pendentes sem baixa do que foi entregue. Confirma a operação ?");
  return QString();
}

bool ConfirmaVendaCaptura(const VendaCaptura& V) {
  return MostraMensagem(TextoCaptura(QStringLiteral("X4"), V.Numero, V.Cliente, recibo::Din(double(V.Total))),
                        QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM";
}

// Three cases: V is a dispatch document, V is a sale whose placa names an existing document, or V
// is a sale without one. The first two resume the document, the third creates it.
DesfechoCaptura CapturaExpedicao(TExpedicaoEmCurso& Exp, const VendaCaptura& V, bool RetiraPendente,
                                 const QString& UsuarioTela) {
  const QString empresa = V.Empresa.isEmpty() ? Exp.EmpresaEmVigor : V.Empresa;
  QString pendenteEmpresa;
  if (RetiraPendente) {
    // The company of the pending dispatch comes from the work rows, which preencheItens replaces
    // further down; with no rows the company of the new capture is used.
    const QList<ItemExpedicao> itens = LeItensExpedicao();
    pendenteEmpresa = itens.isEmpty() ? empresa : itens.first().Empresa;
  }
  // The sale and its document: a dispatch document chosen from a list belongs to
  // the sale its placa names (or, in custody, whose placa names it).
  QString venda = V.Numero, documento;
  VendaCaptura doVenda = V;
  if (V.Tipo == u"E") {
    documento = V.Numero;
    // A document created here has the sale's number in its placa. One whose placa is empty or
    // begins with EX is followed the other way, to the sale that has this document's number in
    // placa.
    if (!V.Placa.isEmpty() && !V.Placa.startsWith(QLatin1String("EX"))) venda = V.Placa;
    else
      venda = Valor(Exp.Sessao.Rede,
                    QStringLiteral("select numero from venda where tipo='1' and empresa=:e and placa=:p limit 0,1"),
                    {{"e", empresa}, {"p", V.Numero}})
                  .toString();
    // Read again so that customer and seller come from the sale and not from the document, whose
    // vendedor is the screen user handed in at capture. If the sale is not found, the values of V
    // stay.
    TZQuery s(Exp.Sessao.Rede);
    Abre(s, QStringLiteral("select * from venda where empresa=:e and numero=:n and tipo='1'"),
         {{"e", empresa}, {"n", venda}});
    if (!s.IsEmpty()) doVenda = LeVendaCaptura(s);
    if (venda.isEmpty()) venda = V.Numero;
  } else if (V.Placa.startsWith(QLatin1String("EX")) &&
             !Valor(Exp.Sessao.Rede,
                    QStringLiteral("select numero from venda where tipo='E' and empresa=:e and numero=:n limit 0,1"),
                    {{"e", empresa}, {"n", V.Placa}})
                  .isNull()) {
    // The document must really exist in venda. A sale with an EX placa but no such row stays
    // without documento and is given a new one below.
    documento = V.Placa;
  }
  const bool nova = documento.isEmpty();
  try {
    ExecutaLancamento(
        [&] {
          // Runs first and inside the posting, with Exp.NumeroVenda still naming the old dispatch.
          // If the claim below fails, the withdrawal is rolled back along with it.
          if (RetiraPendente) RetiraExpedicaoPendente(Exp.Sessao, pendenteEmpresa, Exp.NumeroVenda);
          if (!nova) return;
          QString erro;
          // The number is drawn before the claim because the claim writes it into the sale's
          // placa. An empty one raises and so ends the posting.
          documento = ProximoNumero(SorteioDaSessao(Exp.Sessao), empresa, QStringLiteral("EX"),
                                    QStringLiteral("venda"), &erro);
          if (documento.isEmpty()) throw EDatabaseError(QStringLiteral("sem número de expedição: ") + erro);
          // The claim: only the workstation that finds the sale as it was read takes it.
          if (Executa(Exp.Sessao.Rede,
                      QStringLiteral("update venda set placa=:d where empresa=:e and numero=:n and tipo='1' and "
                                     "coalesce(placa,'')=:p") +
                          naoCompleta(),
                      {{"d", documento}, {"e", empresa}, {"n", V.Numero}, {"p", V.Placa}}) != 1)
            throw VendaOcupada();
          // The claim above compares placa with the value in V: if V had VN-00000012/25 and
          // another workstation has since put its EX number there, no row matches, the count is 0
          // and VendaOcupada undoes the posting. The document's date is the server's, so
          // workstations with different clocks agree.
          const MomentoServidor agora = AgoraServidor(Exp.Sessao.Rede);
          // placa gets the sale's number, which is the link a later resume follows. vendedor is
          // the user handed over by the screen and operador the logged-in one; the sale's own
          // seller is not copied.
          ExecutaSqlLancamento(
              QStringLiteral(
                  "insert into venda (data,empresa,cliente,observacao,vendedor,placa,operador,total,tipo,numero)"
                  " values (:d,:e,:c,:o,:v,:p,:op,:t,'E',:n)"),
              {{QStringLiteral("d"), QDate::fromString(agora.DataTexto, QStringLiteral("dd/MM/yyyy"))},
               {QStringLiteral("e"), empresa},
               {QStringLiteral("c"), V.Cliente},
               {QStringLiteral("o"), V.Observacao},
               {QStringLiteral("v"), UsuarioTela.trimmed()},
               {QStringLiteral("p"), V.Numero},
               {QStringLiteral("op"), UsuarioLogado},
               {QStringLiteral("t"), double(V.Total)},
               {QStringLiteral("n"), documento}},
              Exp.Sessao.Rede);
          // Copies the items inside the database with lucropresumido at 0, nothing delivered yet.
          // coalesce keeps items whose tipo is null, which a bare tipo<>'R' would drop. The order
          // by enters them in the sale's order, and preencheItens reads them back by recno.
          ExecutaSqlLancamento(
              QStringLiteral(
                  "insert into vendadet (numero,qtde,codigofornecedor,precovenda,vldesconto,desconto,total,"
                  "codigo,descricao,classificacaofiscal,detalhada,unidade,vlacrescimo,acrescimo,empresa,tipo,"
                  "lucropresumido) select :d,qtde,codigofornecedor,precovenda,vldesconto,desconto,total,codigo,"
                  "descricao,classificacaofiscal,detalhada,unidade,vlacrescimo,acrescimo,empresa,'E',0 from "
                  "vendadet where empresa=:e and numero=:n and coalesce(tipo,'')<>'R' order by recno"),
              {{QStringLiteral("d"), documento}, {QStringLiteral("e"), empresa}, {QStringLiteral("n"), V.Numero}},
              Exp.Sessao.Rede);
          GravaLog(AutorLogDaSessao(Exp.Sessao), QStringLiteral("Envio Expedição"),
                   QStringLiteral("NÚMERO = ") + documento);
        },
        Exp.Sessao.Rede);
  } catch (const VendaOcupada&) {
    // Returns before the work table and Exp are touched, so the dispatch on the screen goes on as
    // it was.
    MensagemExpedicao(29, V.Numero);
    return DesfechoCaptura::Ocupada;
  }
  ExecutaSqlTmp(QStringLiteral("delete from ") + TabelaSeriaisExpedicao());
  preencheItens(Exp.Sessao.Rede, empresa, documento);
  Exp.Empresa = empresa;
  Exp.NumeroVenda = venda;
  Exp.NumeroExpedicao = documento;
  Exp.Cliente = doVenda.Cliente;
  Exp.Vendedor = Exp.Config.CaixaOperadorVendedor ? UsuarioLogado : doVenda.Vendedor;
  return DesfechoCaptura::Capturou;
}
