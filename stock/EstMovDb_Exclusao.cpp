// Deleting from a movement document: one item, or the whole document. Every
// refusal, question and supervisor release comes first, with nothing written;
// then what the item's (or the document's) posting did is given back in one
// transaction (balances, batches, the weighted cost, the reservation, serials,
// the raw-material consumption, the paired item of a transfer, grid rows, a
// return the document was made from, financial entries and till rows) and the
// rows go. A failure anywhere leaves every row as it was. Recounts that read
// the committed rows (the reserved quantities) run after the commit.
#include <QSet>

#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/CasasDecimais.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovDb.h"
#include "stock/EstMovConverter_Interno.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/GrLancamentoSerialRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Custo.h"

namespace exclmov {

// The progress of a document's deletion, shown from this many items on: its
// window made before the transaction begins, a step each item given back, and
// closed however the deletion ends.
constexpr int kItensComProgresso = 30;
class ProgressoExclusao {
public:
  ProgressoExclusao(const QString& Numero, int Itens) : itens_(Itens), ativo_(Itens >= kItensComProgresso) {
    if (ativo_)
      MostraProgresso(QStringLiteral("Excluindo ") + Numero, QStringLiteral("criar"),
                      QStringLiteral("Devolvendo o estoque dos itens..."), -1, Itens);
  }
  ~ProgressoExclusao() {
    if (ativo_) MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
  }
  ProgressoExclusao(const ProgressoExclusao&) = delete;
  ProgressoExclusao& operator=(const ProgressoExclusao&) = delete;
  void Passo() {
    ++feitos_;
    if (ativo_)
      MostraProgresso(QString(), QStringLiteral("andamento"),
                      QStringLiteral("Item %1 de %2").arg(feitos_).arg(itens_), 1, 0);
  }

private:
  int itens_ = 0, feitos_ = 0;
  bool ativo_ = false;
};

using estmovdb::LeLinha;
using estmovdb::LeLinhas;
using estmovdb::LinhaLida;

bool nomeEntre(const QString& Nome, std::initializer_list<const char*> Nomes) {
  for (const char* n : Nomes)
    if (Nome == QString::fromUtf8(n)) return true;
  return false;
}
// The types whose items took stock out, and those that brought it in: only
// these give a balance, batch or cost back.
bool grupoQueTirou(const QString& Nome) {
  return nomeEntre(Nome, {"Venda", "Perdas", "Venda Consignada", "Locação", "Pedido Cliente", "Desenvolvimento",
                          "Ordem de Serviço", "Adesão", "Reserva", "Consumo", "Devolução para Fornecedor",
                          "Saída Interna", "Transferência Saída"});
}
bool grupoQueTrouxe(const QString& Nome) {
  return nomeEntre(Nome, {"Compra", "Compra Consignada", "Devolução Venda Consignada", "Entrada Interna",
                          "Transferência Entrada", "Devolução do Cliente"});
}
using itensmov::naLista;
// The stock direction the posting gave an item of this type code; giving back
// moves the other way.
inline int direcaoDoItem(const QString& Codigo) { return itensmov::direcaoDoCodigo(Codigo); }
// Stock units per unit of the item (its related quantity; 1 when none).
double fatorDoItem(const LinhaLida& Item) {
  const double r = Item.Numero("qtderelacionada");
  return r > 0 ? r : 1;
}
QString empresaDeBaixa(const LinhaLida& Item) {
  return itensmov::empresaDoEstoque(Item.Texto("empresabaixa"), Item.Texto("empresa"));
}
// A LIKE pattern that finds texts beginning with Texto, whatever it holds.
QString comecaCom(const QString& Texto) {
  QString t = Texto;
  t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
  return t + u'%';
}
QString quantiaBr(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

// Whether serials are still launched on the item (Item: its tipo, empresa,
// numero and codigo), in the table the serial window launches them in for its
// kind: an entry's in seriecp, any other kind's (a quote's, an order's too) in
// serievn, each taken out of stock. With Trava the rows as committed now, under
// a shared lock (the serial window writes them under the item's lock).
bool temSeriaisDoItem(TZConnection* Rede, const QString& Tipo, const QString& Empresa, const QString& Numero,
                      const QString& Codigo, bool Trava) {
  return LeLinha(Rede,
                 QStringLiteral("select recno from ") + (TipoSerialEntrada(Tipo) ? QStringLiteral("seriecp") : QStringLiteral("serievn")) +
                     QStringLiteral(" where empresa=:e and numero=:n and codigo=:c limit 1") +
                     (Trava ? QStringLiteral(" lock in share mode") : QString()),
                 {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}, {QStringLiteral("c"), Codigo}})
      .Achou;
}
QString seriaisDoItemTexto(const QString& Apelido, const QString& Numero, const char* Oque = "o produto") {
  return Apelido + QStringLiteral(" será necessário apagar os seriais associados a ") + Numero +
         QStringLiteral(" antes de excluir ") + QLatin1String(Oque) + QStringLiteral(" !!!");
}
// Whether any item of the document (its rows read, with Trava under lock)
// still has serials launched on it: deleting the document would leave them on
// no item, a sale's out of stock for good and an entry's in stock without its
// goods.
bool temSeriaisDoDocumento(TZConnection* Rede, const QString& TabelaItens, const QString& Empresa,
                           const QString& Numero, bool Trava) {
  for (const LinhaLida& i :
       LeLinhas(Rede,
                QStringLiteral("select codigo,tipo from ") + NomeSqlSeguro(TabelaItens) +
                    QStringLiteral(" where numero=:n and empresa=:e and tipo<>'R' order by recno") +
                    (Trava ? QStringLiteral(" for update") : QString()),
                {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}}))
    if (temSeriaisDoItem(Rede, i.Texto("tipo"), Empresa, Numero, i.Texto("codigo"), Trava)) return true;
  return false;
}

// The refusals of a whole document's deletion that another workstation's note
// or payment can bring about after the screen read it.
constexpr const char* kNotaNaExclusao =
    ", esta venda já tem número de nota fiscal e não deve ser excluída e sim cancelada !!!";
constexpr const char* kPagoNaExclusao = " não é possível excluir este movimento pois existe lançamento já realizado "
                                        "será, necessário exluir primeiro no financeiro !!!";
// The refusal of a document, or of one of its items, that an issued NF-e or
// NFC-e holds back.
constexpr const char* kNotaEletronicaNaExclusao =
    " não é possível excluir este movimento pois existe Nota Fiscal Eletrônica associada, será necessário fazer o "
    "cancelamento da nota !!!";
// The same of a document the deletion takes with it (%1).
constexpr const char* kNotaEletronicaDoLigado =
    " não é possível excluir este movimento pois existe Nota Fiscal Eletrônica associada ao movimento vinculado "
    "[%1], será necessário fazer o cancelamento da nota !!!";

// Whether an NF-e issued under the document's fiscal number holds it back,
// however many zeros pad it (the NF-e is stored with eight digits); never
// another note whose number merely begins with it, nor another company's note
// (each company numbers its own); a note that names no company still holds
// the document back. NF-e and NFC-e number apart: a document of model 55 or
// 65 is held only by a note of its own kind (or of no kind recorded), any
// other by either. Trava: read under lock, in the deletion's posting, where
// the note another workstation is storing is waited for.
bool temNotaEletronica(TZConnection* Rede, const QString& Nf, const QString& Empresa, const QString& Modelo,
                       bool Trava) {
  QString numeroNota = Nf.trimmed();
  while (numeroNota.startsWith(u'0')) numeroNota.remove(0, 1);
  // The register's column holds ten places: a longer number is no note of it.
  if (numeroNota.isEmpty() || numeroNota.size() > 10) return false;
  const QString modelo = Modelo.trimmed();
  const QString outroTipo = modelo == u"55"   ? QStringLiteral("NFC")
                            : modelo == u"65" ? QStringLiteral("NFE")
                                              : QString();
  // The number is looked for as written with each padding its column holds
  // (eight places first, as the notes are written), and the company as given,
  // empty or missing, one equality at a time: each read goes through the
  // notes' index by company and number, so under lock it holds only that
  // number's notes, never every note of the table (each till storing its NFC-e
  // waiting for this deletion).
  QStringList numeros{numeroNota.rightJustified(8, u'0')};
  for (qsizetype largura = numeroNota.size(); largura <= 10; ++largura)
    if (!numeros.contains(numeroNota.rightJustified(largura, u'0'))) numeros << numeroNota.rightJustified(largura, u'0');
  QStringList formasEmpresa{QStringLiteral("empresa=''"), QStringLiteral("empresa is null")};
  if (!Empresa.isEmpty()) formasEmpresa.prepend(QStringLiteral("empresa=:e"));
  for (const QString& numero : numeros)
    for (const QString& forma : formasEmpresa) {
      ParametrosSql p{{QStringLiteral("nota"), numero}, {QStringLiteral("n"), numeroNota}, {QStringLiteral("outro"), outroTipo}};
      if (forma.contains(u':')) p.append({QStringLiteral("e"), Empresa});
      if (LeLinha(Rede,
                  QStringLiteral("select recno from danfe where ") + forma +
                      QStringLiteral(" and notafiscal=:nota and trim(leading '0' from trim(notafiscal))=:n and "
                                     "(:outro='' or coalesce(tiponfcnfe,'')<>:outro) limit 1") +
                      (Trava ? QStringLiteral(" lock in share mode") : QString()),
                  p)
              .Achou)
        return true;
    }
  return false;
}

bool notaDoLigadoEmitida(TZConnection* Rede, const LinhaLida& Ligado, const QString& Cabecalho) {
  const LinhaLida nota = LeLinha(Rede,
                                 QStringLiteral("select nf,modelo,tipo from ") + NomeSqlSeguro(Cabecalho) +
                                     QStringLiteral(" where recno=:r for update"),
                                 {{QStringLiteral("r"), Ligado.Valor("recno")}});
  // A sale or an order with its fiscal number (its NFC-e, its CF-e) is
  // cancelled, never deleted, as when deleted itself.
  return nota.Achou && ((naLista(nota.Texto("tipo"), "16D") && TextoParaInteiro(nota.Texto("nf").trimmed()) > 0) ||
                        temNotaEletronica(Rede, nota.Texto("nf"), Ligado.Texto("empresa"), nota.Texto("modelo"), true));
}

// Refuses, naming it, a document the deletion takes with it whose NF-e was
// issued.
void recusaNotaDoLigado(TZConnection* Rede, const QString& Apelido, const LinhaLida& Ligado) {
  if (notaDoLigadoEmitida(Rede, Ligado))
    throw EPagoNaEdicao(Apelido + QString::fromUtf8(kNotaEletronicaDoLigado).arg(Ligado.Texto("numero")));
}

// A consigned item's deletion while a consignment return (%1) gives it back.
constexpr const char* kItemDevolvido =
    ", não é possível excluir este ítem pois está em uso pela devolução de consignação [%1] verifique !!!";

const char* const kColunasItem =
    "recno,numero,empresa,empresabaixa,codigo,descricao,unidade,qtde,qtderelacionada,tipo,lote,codigofornecedor,"
    "classificacaofiscal";

// An item deleted as the routines of the documents delete one: its balance
// given back (not for types 3 and E, a removed item or a service), and unless
// Modo is "matprima" or "N" its raw-material consumption undone and a sold
// serial put back; then its grid rows and the row. Inside the caller's
// transaction.
void excluiItemDoMovimento(TZConnection* Rede, const QString& Tabela, qint64 Recno, const QString& Modo,
                           const AutorLog& Autor);

// The raw-material consumption made for an item (a header whose object is the
// item's document number and its recno in parentheses): its items and header.
// Under whichever company holds it: written under the sold item's, it stays
// there when the document moves to another company (the item's recno names
// the item alone). A consumption is an internal exit: its kind keeps the read
// to those rows (by the kind's index) where no company narrows it.
void excluiConsumoMateriaPrima(TZConnection* Rede, const QString& Numero, qint64 RecnoItem, const AutorLog& Autor) {
  const QList<LinhaLida> consumos =
      LeLinhas(Rede, QStringLiteral("select recno,numero,empresa from venda where tipo='5' and placa like :p"),
               {{QStringLiteral("p"), comecaCom(Numero + u'(' + QString::number(RecnoItem) + u')').chopped(1)}});
  for (const LinhaLida& c : consumos) {
    for (const LinhaLida& i :
         LeLinhas(Rede, QStringLiteral("select recno from vendadet where empresa=:e and numero=:n"),
                  {{QStringLiteral("e"), c.Valor("empresa")}, {QStringLiteral("n"), c.Valor("numero")}}))
      excluiItemDoMovimento(Rede, QStringLiteral("vendadet"), i.Valor("recno").toLongLong(), QStringLiteral("matprima"),
                            Autor);
    ExcluiDadosDaNotaDoMovimento(Rede, QStringLiteral("venda"), c.Texto("empresa"), c.Texto("numero"));
    ExecutaSqlLancamento(QStringLiteral("delete from venda where recno=:r"), {{QStringLiteral("r"), c.Valor("recno")}},
                         Rede);
  }
}

void excluiItemDoMovimento(TZConnection* Rede, const QString& Tabela, qint64 Recno, const QString& Modo,
                           const AutorLog& Autor) {
  const QString tabela = NomeSqlSeguro(Tabela);
  const LinhaLida i = LeLinha(Rede,
                              QStringLiteral("select ") + QLatin1String(kColunasItem) + QStringLiteral(" from ") +
                                  tabela + QStringLiteral(" where recno=:r for update"),
                              {{QStringLiteral("r"), Recno}});
  if (!i.Achou) return;
  const QString tipo = i.Texto("tipo");
  const QString empresa = empresaDeBaixa(i);
  if (tipo != u"3" && tipo != u"E" && tipo != u"R") {
    const int dir = direcaoDoItem(tipo);
    if (dir != 0) {
      const double qtde = i.Numero("qtde") * fatorDoItem(i);
      ExecutaSqlLancamento(QStringLiteral("update estoque set saldo=saldo+:q,atualizadodatahora=now() where codigo=:c "
                                          "and empresa=:e and coalesce(tipoproduto,'')<>'Serviço'"),
                           {{QStringLiteral("q"), -dir * qtde}, {QStringLiteral("c"), i.Texto("codigo")},
                            {QStringLiteral("e"), empresa}},
                           Rede);
      EstornaLoteDoItem({empresa, qtde, dir < 0 ? QStringLiteral("+") : QStringLiteral("-")}, i.Texto("codigo"),
                        i.Texto("lote"), Rede);
    }
  }
  const bool completo = Modo != u"matprima" && Modo != u"N";
  if (completo) {
    if (Tabela.compare(QLatin1String("vendadet"), Qt::CaseInsensitive) == 0)
      excluiConsumoMateriaPrima(Rede, i.Texto("numero"), Recno, Autor);
    // A removed line ("R") gave its serial back when it was removed.
    if (tipo != u"R")
      DevolveSerialDaLinha(Rede, empresa, i.Texto("codigo"), i.Texto("codigofornecedor").trimmed(), i.Texto("numero"));
  }
  ExcluiGradeDaLinha(Rede, Tabela, i.Texto("numero"), i.Texto("empresa"), i.Texto("codigo"), QString::number(Recno));
  ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela + QStringLiteral(" where recno=:r"),
                       {{QStringLiteral("r"), Recno}}, Rede);
  (void)Autor;
}

// A linked document: its items (each through excluiItemDoMovimento), then
// its header.
void excluiDocumentoLigado(TZConnection* Rede, const QString& TabelaDetalhe, const LinhaLida& Cabecalho,
                           const QString& Modo, const AutorLog& Autor) {
  for (const LinhaLida& i :
       LeLinhas(Rede,
                QStringLiteral("select recno from ") + NomeSqlSeguro(TabelaDetalhe) +
                    QStringLiteral(" where numero=:n and empresa=:e order by recno"),
                {{QStringLiteral("n"), Cabecalho.Valor("numero")}, {QStringLiteral("e"), Cabecalho.Valor("empresa")}}))
    excluiItemDoMovimento(Rede, TabelaDetalhe, i.Valor("recno").toLongLong(), Modo, Autor);
  ExcluiDadosDaNotaDoMovimento(Rede, QStringLiteral("venda"), Cabecalho.Texto("empresa"), Cabecalho.Texto("numero"));
  ExecutaSqlLancamento(QStringLiteral("delete from venda where recno=:r"),
                       {{QStringLiteral("r"), Cabecalho.Valor("recno")}}, Rede);
}

// The documents the deletion of the document Numero of Empresa (its kind
// CodigoTipo, object Objeto, row Recno) deletes with it, in the order it
// deletes them: a consignment's return and the first document of each kind
// made from it (4, 5, 1, 6); any other's other half of an internal transfer, or
// the internal exits and entries written for a quotation's or a sale's goods.
QList<LinhaLida> documentosLigadosDaExclusao(TZConnection* Rede, const QString& CodigoTipo, const QString& Empresa,
                                             const QString& Numero, const QString& Objeto, qint64 Recno) {
  QList<LinhaLida> r;
  if (CodigoTipo == u"A" || CodigoTipo == u"B") {
    const QString chave = CodigoTipo == u"B" ? Objeto : Numero;
    const auto primeiro = [&](const QString& Placa, const char* Tipo) {
      return LeLinha(Rede,
                     QStringLiteral("select recno,placa,numero,empresa from venda where placa=:p and empresa=:e and "
                                    "tipo=:t order by recno limit 1"),
                     {{QStringLiteral("p"), Placa}, {QStringLiteral("e"), Empresa}, {QStringLiteral("t"), QLatin1String(Tipo)}});
    };
    if (CodigoTipo == u"A" && !Objeto.isEmpty())
      if (const LinhaLida b = primeiro(Objeto, "B"); b.Achou) r << b;
    if (!chave.isEmpty())
      for (const char* t : {"4", "5", "1", "6"})
        if (const LinhaLida l = primeiro(chave, t); l.Achou && l.Valor("recno").toLongLong() != Recno) r << l;
    return r;
  }
  if (Objeto.contains(QLatin1String("SI")) || Objeto.contains(QLatin1String("EI"))) {
    if (const LinhaLida par = estmovdb::LeParInterno(Rede, Empresa, Numero, Objeto); par.Achou) r << par;
  } else if (Objeto.startsWith(QLatin1String("OR-")) || CodigoTipo == u"1") {
    r += estmovdb::LeInternosDoDocumento(Rede, Empresa, Numero);
  }
  return r;
}
// The number of the first of Ligados (documents a deletion takes with it)
// whose items still hold serials, empty when none: gone with it, they would
// leave those serials on no item, as the document's own would.
QString ligadoComSeriais(TZConnection* Rede, const QString& TabelaItens, const QList<LinhaLida>& Ligados, bool Trava) {
  for (const LinhaLida& l : Ligados)
    if (temSeriaisDoDocumento(Rede, TabelaItens, l.Texto("empresa"), l.Texto("numero"), Trava)) return l.Texto("numero");
  return {};
}
// The item table the deletion deletes the linked documents' items from.
QString tabelaDosLigados(const QString& CodigoTipo, const QString& TabelaDetalhe) {
  return CodigoTipo == u"A" || CodigoTipo == u"B" ? QStringLiteral("vendadet") : TabelaDetalhe;
}

// A customer return the document was made from: its items' grid rows, their
// quantities taken back out of stock, the items and the header.
void excluiDevolucao(TZConnection* Rede, const QString& NumeroDevolucao, const QString& Empresa,
                     const QString& NumeroVenda, const AutorLog& Autor) {
  const QList<LinhaLida> itens =
      LeLinhas(Rede, QStringLiteral("select recno from vendadet where empresa=:e and numero=:n order by recno"),
               {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), NumeroDevolucao}});
  if (itens.isEmpty()) return;
  // Each item as any deleted item: what it brought in taken back out of its
  // stock company in base units (nothing for a removed item), its grid rows.
  for (const LinhaLida& i : itens)
    excluiItemDoMovimento(Rede, QStringLiteral("vendadet"), i.Valor("recno").toLongLong(), QStringLiteral("N"), Autor);
  // And the serials it brought in, as its goods: left, they stayed in stock
  // under a number no document holds, to be sold again.
  TiraSeriaisDaEntradaExcluida(Rede, Empresa, NumeroDevolucao);
  ExcluiDadosDaNotaDoMovimento(Rede, QStringLiteral("venda"), Empresa, NumeroDevolucao);
  ExecutaSqlLancamento(QStringLiteral("delete from venda where empresa=:e and numero=:n"),
                       {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), NumeroDevolucao}}, Rede);
  GravaLog(Autor, QStringLiteral("Exclusão Devolução"),
           QStringLiteral("Exclusão ") + NumeroDevolucao + QStringLiteral(" Empresa:") + Empresa +
               QStringLiteral(" Exclusão Referente a Venda ") + NumeroVenda);
}

// The stock rows and the units that the entry lines of Tabela ("d") meeting
// Condicao brought in, which their deletion takes back out: each line in its
// stock company, in the product's units.
QList<QPair<qint64, double>> unidadesDasEntradas(TZConnection* Rede, const QString& Tabela, const QString& Condicao,
                                                 const ParametrosSql& Parametros) {
  QList<QPair<qint64, double>> r;
  for (const LinhaLida& i :
       LeLinhas(Rede,
                QStringLiteral("select e.recno,d.qtde*if(d.qtderelacionada>0,d.qtderelacionada,1) as q from ") +
                    NomeSqlSeguro(Tabela) +
                    QStringLiteral(" d join estoque e on e.codigo=d.codigo and e.empresa=if(trim(coalesce("
                                   "d.empresabaixa,''))<>'',trim(d.empresabaixa),trim(d.empresa)) where ") +
                    Condicao + QStringLiteral(" and d.tipo<>'R' and locate(d.tipo,'247BFZ')>0"),
                Parametros))
    r.append({i.Valor("recno").toLongLong(), i.Numero("q")});
  return r;
}

}  // namespace exclmov

QString RecusaEntregaDoDocumento(TZConnection* Rede, const QString& Apelido, const QString& Acao,
                                 const QString& Empresa, const QString& Numero, bool Trava) {
  const bool tem = estmovdb::LeLinha(Rede,
                                     QStringLiteral("select recno from etentrega where empresa=:e and numero=:n limit 1") +
                                         (Trava ? QStringLiteral(" for update") : QString()),
                                     {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}})
                       .Achou;
  if (!tem) return QString();
  return Apelido + QStringLiteral(", não é possível ") + Acao + QStringLiteral(" o movimento [") + Numero +
         QStringLiteral("] pois existe entrega associada, será necessário excluir a entrega primeiro !!!");
}

namespace {
// The internal documents as the deletion's linked headers.
QList<exclmov::LinhaLida> cabecalhosDosInternos(const QList<DocumentoParInterno>& Internos) {
  QList<exclmov::LinhaLida> r;
  for (const DocumentoParInterno& d : Internos) {
    exclmov::LinhaLida cabecalho;
    cabecalho.Achou = true;
    cabecalho.Valores = {{QStringLiteral("recno"), d.Recno},
                         {QStringLiteral("numero"), d.Numero},
                         {QStringLiteral("empresa"), d.Empresa}};
    r << cabecalho;
  }
  return r;
}
}  // namespace

QString InternoComSeriais(TZConnection* Conexao, const QList<DocumentoParInterno>& Internos) {
  return exclmov::ligadoComSeriais(Conexao, QStringLiteral("vendadet"), cabecalhosDosInternos(Internos), true);
}

QString InternoComNota(TZConnection* Conexao, const QList<DocumentoParInterno>& Internos) {
  for (const exclmov::LinhaLida& cabecalho : cabecalhosDosInternos(Internos))
    if (exclmov::notaDoLigadoEmitida(Conexao, cabecalho)) return cabecalho.Texto("numero");
  return {};
}

void ExcluiConsumoDoItemVendido(TZConnection* Conexao, const QString& Numero, qint64 RecnoItem) {
  exclmov::excluiConsumoMateriaPrima(Conexao, Numero, RecnoItem, AutorLog{});
}

void ExcluiInternosDoDocumento(TZConnection* Conexao, const QList<DocumentoParInterno>& Internos) {
  for (const exclmov::LinhaLida& cabecalho : cabecalhosDosInternos(Internos)) {
    // The serials launched on it go with it, in the table its kind launches
    // them in: an exit's sold serials back on hand, an entry's out of stock.
    // Left, they stayed sold or on hand under a number no document holds.
    const QString empresa = cabecalho.Texto("empresa"), numero = cabecalho.Texto("numero");
    bool entrada = false, saida = false;
    for (const exclmov::LinhaLida& i :
         exclmov::LeLinhas(Conexao,
                           QStringLiteral("select tipo from vendadet where numero=:n and empresa=:e and tipo<>'R' "
                                          "order by recno for update"),
                           {{QStringLiteral("n"), numero}, {QStringLiteral("e"), empresa}}))
      (TipoSerialEntrada(i.Texto("tipo")) ? entrada : saida) = true;
    if (saida) DevolveSeriaisVendidosDoDocumento(Conexao, empresa, QStringLiteral("vendadet"), numero);
    if (entrada) TiraSeriaisDaEntradaExcluida(Conexao, empresa, numero);
    exclmov::excluiDocumentoLigado(Conexao, QStringLiteral("vendadet"), cabecalho, QStringLiteral("N"), AutorLog{});
  }
}

void ExcluiDadosDaNotaDoMovimento(TZConnection* Conexao, const QString& Tabela, const QString& Empresa,
                                  const QString& Numero) {
  const QString tabela = Tabela.trimmed().toLower();
  const ParametrosSql chave{{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}};
  // A shop whose NF-e screen never opened may lack either table: nothing is
  // kept there for the movement then.
  const auto existe = [Conexao](const char* Nome) {
    return ExisteArquivoMySql(Conexao, QStringLiteral("select recno from %1 limit 0,1").arg(QLatin1String(Nome)));
  };
  if (existe("enderecodanfe"))
    for (const exclmov::LinhaLida& m :
         exclmov::LeLinhas(Conexao,
                           QStringLiteral("select recno from ") + NomeSqlSeguro(tabela) +
                               QStringLiteral(" where numero=:n and empresa=:e"),
                           chave))
      ExecutaSqlLancamento(QStringLiteral("delete from enderecodanfe where id_movimento=:r and tabelamov=:t"),
                           {{QStringLiteral("r"), m.Valor("recno")}, {QStringLiteral("t"), tabela}}, Conexao);
  if (!ReferenciasSoDoMovimento(Conexao, tabela, Empresa, Numero)) return;
  ExecutaSqlLancamento(QStringLiteral("delete from nfeconhecimento where numero=:n and empresa=:e"), chave, Conexao);
}

bool ReferenciasSoDoMovimento(TZConnection* Conexao, const QString& Tabela, const QString& Empresa,
                              const QString& Numero) {
  if (Numero.trimmed().isEmpty() ||
      !ExisteArquivoMySql(Conexao, QStringLiteral("select recno from nfeconhecimento limit 0,1")))
    return false;
  // The references are read by number and company alone, whichever table the
  // movement is in: a sale and an order of one number share them.
  const QString tabela = Tabela.trimmed().toLower();
  const QString outra = tabela == u"os" ? QStringLiteral("venda") : tabela == u"venda" ? QStringLiteral("os") : QString();
  return outra.isEmpty() ||
         !exclmov::LeLinha(Conexao, QStringLiteral("select recno from ") + outra +
                                        QStringLiteral(" where numero=:n and empresa=:e limit 1 lock in share mode"),
                           {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}})
              .Achou;
}

void PassaLocaisDaNotaAoCabecalho(TZConnection* Conexao, const QString& Tabela, const QList<qint64>& Antigos,
                                  qint64 Novo) {
  if (Novo <= 0 || Antigos.isEmpty() ||
      !ExisteArquivoMySql(Conexao, QStringLiteral("select recno from enderecodanfe limit 0,1")))
    return;
  const QString tabela = Tabela.trimmed().toLower();
  for (const qint64 r : QSet<qint64>(Antigos.cbegin(), Antigos.cend()))
    if (r > 0 && r != Novo)
      ExecutaSqlLancamento(
          QStringLiteral("update enderecodanfe set id_movimento=:novo where id_movimento=:r and tabelamov=:t"),
          {{QStringLiteral("novo"), Novo}, {QStringLiteral("r"), r}, {QStringLiteral("t"), tabela}}, Conexao);
}

void ExcluiDevolucaoDaVenda(TZConnection* Conexao, const QString& NumeroDevolucao, const QString& Empresa,
                            const QString& NumeroVenda, const AutorLog& Autor) {
  exclmov::excluiDevolucao(Conexao, NumeroDevolucao, Empresa, NumeroVenda, Autor);
  ExecutaSqlLancamento(QStringLiteral("delete from caixa where empresa=:e and documento=:v"),
                       {{QStringLiteral("e"), Empresa}, {QStringLiteral("v"), NumeroDevolucao}}, Conexao);
}

namespace {
// The return the exchange of the sale NumeroVenda of Empresa wrote (the "7"
// document its object names): its number, empty when none.
QString devolucaoDaTroca(TZConnection* Conexao, const QString& Empresa, const QString& NumeroVenda) {
  return exclmov::LeLinha(Conexao,
                          QStringLiteral("select v.numero from venda s join venda v on v.empresa=s.empresa and "
                                         "v.numero=s.placa where s.empresa=:e and s.numero=:n and s.placa like 'DV%' "
                                         "and v.tipo='7' limit 1"),
                          {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), NumeroVenda}})
      .Texto("numero");
}
}  // namespace

void ExcluiTrocaDaVenda(TZConnection* Conexao, const QString& Empresa, const QString& NumeroVenda,
                        const AutorLog& Autor) {
  if (const QString d = devolucaoDaTroca(Conexao, Empresa, NumeroVenda); !d.isEmpty())
    ExcluiDevolucaoDaVenda(Conexao, d, Empresa, NumeroVenda, Autor);
}

QString DevolucaoComNota(TZConnection* Conexao, const QString& Empresa, const QString& NumeroDevolucao) {
  if (NumeroDevolucao.trimmed().isEmpty()) return {};
  const exclmov::LinhaLida d =
      exclmov::LeLinha(Conexao, QStringLiteral("select recno,numero,empresa from venda where empresa=:e and numero=:n"),
                       {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), NumeroDevolucao}});
  return d.Achou && exclmov::notaDoLigadoEmitida(Conexao, d) ? d.Texto("numero") : QString();
}

QString DevolucaoDaTrocaComNota(TZConnection* Conexao, const QString& Empresa, const QString& NumeroVenda) {
  return DevolucaoComNota(Conexao, Empresa, devolucaoDaTroca(Conexao, Empresa, NumeroVenda));
}

QString LigadoDaVendaComNota(TZConnection* Conexao, const QString& Empresa, const QString& Numero) {
  QString comNota;
  if (Numero.contains(QLatin1String("OS-"))) {
    // A service order has no internal documents; the return of its exchange
    // is the one its header names.
    const QString placa =
        exclmov::LeLinha(Conexao, QStringLiteral("select placa from os where empresa=:e and numero=:n limit 1"),
                         {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}})
            .Texto("placa");
    if (placa.startsWith(QLatin1String("DV"))) comNota = DevolucaoComNota(Conexao, Empresa, placa);
  } else {
    comNota = InternoComNota(Conexao, InternosDoDocumento(Conexao, Empresa, Numero));
    if (comNota.isEmpty()) comNota = DevolucaoDaTrocaComNota(Conexao, Empresa, Numero);
  }
  return comNota;
}

QString RecusaNotaDosLigadosDaVenda(TZConnection* Conexao, const QString& Empresa, const QString& Numero,
                                    const QString& Apelido, bool PodeManter) {
  const QString comNota = LigadoDaVendaComNota(Conexao, Empresa, Numero);
  if (comNota.isEmpty()) return {};
  return Apelido +
         QStringLiteral(", não é possível excluir o movimento pois existe Nota Fiscal Eletrônica associada ao movimento "
                        "vinculado [") +
         comNota +
         (PodeManter ? QStringLiteral("], cancele primeiro a nota dele ou mantenha o movimento")
                     : QStringLiteral("], cancele primeiro a nota dele")) +
         QStringLiteral(": nada foi cancelado !!!");
}

void PassaInternosAoDocumento(TZConnection* Conexao, const QList<DocumentoParInterno>& Internos, const QString& Empresa,
                              const QString& Numero) {
  for (const DocumentoParInterno& d : Internos)
    ExecutaSqlLancamento(QStringLiteral("update venda set placa=:n,empresapar=:e where recno=:r"),
                         {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}, {QStringLiteral("r"), d.Recno}},
                         Conexao);
}

// ---------------------------------------------------------------------------
// One item
// ---------------------------------------------------------------------------

bool TEstoqueArq::ExcluiItem() {
  using exclmov::LeLinha;
  using exclmov::LinhaLida;
  TZQuery& it = Itens();
  if (!it.Active() || it.IsEmpty()) return false;
  TZConnection* rede = sessao_.Rede();
  const QString nome = mov_.Tipo.Texto;
  const QString codigoTipo = texto("tipo"), objeto = texto("placa"), empresa = texto("empresa"),
                numero = texto("Numero");
  const QString tipoItem = textoItem("tipo");
  const qint64 recnoItem = it.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  const QString foco = QStringLiteral("DbgVendaDetalhe");
  const QString pago = QStringLiteral(" não é possível excluir itens de um movimento que já tenha pagamentos "
                                      "associados a ele, para tal é necessário excluir todos os pagamentos referentes "
                                      "a [") +
                       numero + QStringLiteral("] no Módulo Financeiro.");
  if (!RecPag.IsEmpty()) recusa(pago, QStringLiteral("Atenção"), QStringLiteral("ERRO"));
  if (tela_.ModoItens()) {
    if (tipoItem == u"R")
      recusa(QStringLiteral(" esse ítem já foi excluído !!!"), QStringLiteral("Atenção"), QStringLiteral("ERRO"), foco);
    if (exclmov::naLista(codigoTipo, "01568A") && !texto("nf").isEmpty())
      recusa(QStringLiteral(" não é possível excluir um ítem do movimento com nota fiscal associada !!!"),
             QStringLiteral("Atenção"), QStringLiteral("ERRO"), foco);
  }
  if (estmovdb::GuardadoPelaConsignacao(objeto, codigoTipo) && !TestaVinculoConsignacao(empresa, objeto, codigoTipo)) {
    tela_.FocaCampo(QStringLiteral("DbgVenda"));
    Abort();
  }
  if (codigoTipo == u"A" && !objeto.isEmpty() &&
      LeLinha(rede, QStringLiteral("select recno from venda where empresa=:e and numero=:n"),
              {{QStringLiteral("e"), empresa}, {QStringLiteral("n"), objeto}})
          .Achou)
    recusa(QStringLiteral(", não é possível excluir este movimento pois existe uma movimento relacionado [") + objeto +
               QStringLiteral("] verifique !!!"),
           QStringLiteral("Atenção"), QStringLiteral("ERRO"), QStringLiteral("DbgVenda"), QString(), true);
  if (codigoTipo == u"B" && QStringLiteral("VN-,PD-").contains(objeto.left(3)) && objeto.size() >= 3 &&
      LeLinha(rede,
              QStringLiteral("select recno from venda where empresa=:e and placa=:p and (tipo='1' or tipo='6')"),
              {{QStringLiteral("e"), empresa}, {QStringLiteral("p"), objeto}})
          .Achou)
    recusa(QStringLiteral(" não é possível excluir um ítem de uma devolução que já foi convertida !!!"),
           QStringLiteral("Atenção"), QStringLiteral("ERRO"));
  if (mov_.Historico)
    recusa(QStringLiteral(" não é permitido excluir histórico !!!"), QStringLiteral("Operação Incorreta !!!"),
           QStringLiteral("OK"));
  const LinhaLida produto =
      LeLinha(rede,
              QStringLiteral("select recno,saldo,unidade,tipoproduto,reservado from estoque where codigo=:c and "
                             "empresa=:e"),
              {{QStringLiteral("c"), textoItem("codigo")},
               {QStringLiteral("e"), itensmov::empresaDoEstoque(textoItem("empresabaixa"), textoItem("empresa"))}});
  // The units the item took into or out of the balance, as the reversal below
  // moves them: a related unit below one holds less than one (500 g of a
  // product kept in kilos are 0,5).
  const double fator = numeroItem("qtderelacionada") > 0 ? numeroItem("qtderelacionada") : 1;
  if (!sessao_.Config.EstoqueNegativo && exclmov::naLista(codigoTipo, "247BF") && produto.Achou &&
      produto.Texto("tipoproduto") != QStringLiteral("Serviço") &&
      ComparaNasCasas(produto.Numero("saldo"), numeroItem("qtde") * fator, CasasQuantidade) < 0) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(" não é possivel realizar essa operação pois o produto [") +
                       textoItem("empresa") + u' ' + textoItem("codigo") + QStringLiteral("] ficará negativo !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    tela_.FocaCampo(foco);
    Abort();
  }
  if (!TestaCFOP()) Abort();
  if (tipoItem == u"R") Abort();
  if (codigoTipo != u"E" && !ExisteExpedicao(empresa, objeto, foco)) Abort();
  if (!tela_.ControleHabilitado(QStringLiteral("BtExcluir")) || !tela_.ControleVisivel(QStringLiteral("BtExcluir")))
    Abort();
  if (!sessao_.TemDireito(QStringLiteral("MovimentoExcluirItem")) && !ExclusaoItemLiberada &&
      !LiberacaoSupervisor(sessao_.Base, QStringLiteral("Exclusão de Ítem"), QStringLiteral("MovimentoExcluirItem"),
                           QString(), 1, clRed, 0,
                           QStringLiteral("Liberada Exclusão do ítem") + textoItem("codigo") +
                               QStringLiteral(" do Movimento=") + textoItem("numero") +
                               QStringLiteral(" Cliente / Fornecedor = ") + texto("cliente")))
    Abort();
  // Serials still linked to the item.
  if (exclmov::temSeriaisDoItem(rede, tipoItem, textoItem("empresa"), textoItem("numero"), textoItem("codigo"),
                                false)) {
    MostraMensagem(exclmov::seriaisDoItemTexto(sessao_.Apelido(), textoItem("numero")), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    Abort();
  }
  // A consignment return that uses the item.
  const bool consignada = nome == QStringLiteral("Venda Consignada") || nome == QStringLiteral("Locação");
  if (consignada) {
    const QString devolucao = texto("destinatario").remove(u'[').remove(u']');
    if (LeLinha(rede, QStringLiteral("select recno from vendadet where empresa=:e and numero=:n and "
                                     "classificacaofiscal=:r"),
                {{QStringLiteral("e"), textoItem("empresa")},
                 {QStringLiteral("n"), devolucao},
                 {QStringLiteral("r"), QString::number(recnoItem)}})
            .Achou)
      recusa(QString::fromUtf8(exclmov::kItemDevolvido).arg(devolucao), QStringLiteral("Atenção"),
             QStringLiteral("ERRO"), foco, QString(), true);
  }
  // A stocked item's unit must be registered, checked before anything is
  // written.
  if (produto.Achou && produto.Texto("tipoproduto") != QStringLiteral("Serviço") &&
      (exclmov::grupoQueTirou(nome) || exclmov::grupoQueTrouxe(nome))) {
    const LinhaLida un = LeLinha(rede, QStringLiteral("select recno from unidade where descricao=:d"),
                                 {{QStringLiteral("d"), textoItem("unidade")}});
    if (!un.Achou) {
      MostraMensagem(sessao_.Apelido() + QStringLiteral(" Unidade não Cadastrada !!!"), QStringLiteral("Atenção"),
                     QStringLiteral("OK"), 0, clRed, 0, 0);
      Abort();
    }
  }
  // The reversal.
  QString avisoLote;
  try {
    ExecutaLancamento(
        [&] {
          // A document paid by another workstation since its entries were read
          // keeps its items, as one known paid does.
          recusaValoresPagosNaEdicao(true, pago);
          // Nor does one whose fiscal note was issued meanwhile (another
          // workstation's NFC-e), one dispatched there or a consigned item
          // given back there: the header as stored, under lock.
          const LinhaLida guardado =
              LeLinha(rede,
                      QStringLiteral("select nf,placa,modelo from ") + NomeSqlSeguro(mov_.Tipo.TabelaMovimento) +
                          QStringLiteral(" where empresa=:e and numero=:n for update"),
                      {{QStringLiteral("e"), empresa}, {QStringLiteral("n"), numero}});
          // Nor one switched to another company or deleted there meanwhile.
          if (!guardado.Achou) throw EPagoNaEdicao(itensmov::documentoForaDaEmpresa(sessao_.Apelido(), numero, empresa));
          if (exclmov::temNotaEletronica(rede, guardado.Texto("nf"), empresa, guardado.Texto("modelo"), true))
            throw EPagoNaEdicao(sessao_.Apelido() + QString::fromUtf8(exclmov::kNotaEletronicaNaExclusao));
          // Nor the return it was made from, which goes with the item, holding its own.
          if (guardado.Texto("placa").startsWith(QLatin1String("DV")))
            if (const QString d = DevolucaoComNota(rede, empresa, guardado.Texto("placa")); !d.isEmpty())
              throw EPagoNaEdicao(sessao_.Apelido() + QString::fromUtf8(exclmov::kNotaEletronicaDoLigado).arg(d));
          if (tela_.ModoItens() && exclmov::naLista(codigoTipo, "01568A") &&
              !guardado.Texto("nf").trimmed().isEmpty())
            throw EPagoNaEdicao(sessao_.Apelido() +
                                QStringLiteral(" não é possível excluir um ítem do movimento com nota fiscal associada !!!"));
          if (codigoTipo != u"E")
            if (const QString r = RecusaExpedicao(empresa, guardado.Texto("placa")); !r.isEmpty()) throw EPagoNaEdicao(r);
          // Nor one whose consigned sale another workstation made effective meanwhile.
          if (estmovdb::GuardadoPelaConsignacao(guardado.Texto("placa"), codigoTipo))
            if (const QString r = estmovdb::RecusaVinculoConsignacao(rede, sessao_.Apelido(), empresa,
                                                                     guardado.Texto("placa"), codigoTipo, true);
                !r.isEmpty())
              throw EPagoNaEdicao(r);
          if (consignada)
            if (const QStringList d = estmovdb::DevolucoesDaConsignacao(rede, empresa, numero, recnoItem); !d.isEmpty())
              throw EPagoNaEdicao(sessao_.Apelido() + QString::fromUtf8(exclmov::kItemDevolvido).arg(d.join(u',')));
          // Nor a sale's item its delivery has an assembly row for (read on the
          // row held): the assembler would go to mount goods back in stock,
          // paid for an item no document holds.
          if (mov_.Tipo.TabelaDetalhe.compare(QLatin1String("vendadet"), Qt::CaseInsensitive) == 0 &&
              LeLinha(rede, QStringLiteral("select recno from etmontagem where id_vendadet=:r limit 1 for update"),
                      {{QStringLiteral("r"), recnoItem}})
                  .Achou)
            throw EPagoNaEdicao(sessao_.Apelido() +
                                QStringLiteral(", não é possível excluir o ítem pois existe montagem associada, será "
                                               "necessário excluir a montagem primeiro !!!"));
          estornaItem(recnoItem, avisoLote);
        },
        rede);
  } catch (const EAbort&) {
    throw;
  } catch (const EPagoNaEdicao& e) {
    MostraMensagem(e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    Debitos(tela_.CampoOrdemFinanceiro());
    tela_.FocaCampo(foco);
    return false;
  } catch (const std::exception& e) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", o ítem não foi excluído, nada foi alterado: ") +
                       QString::fromUtf8(e.what()),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    tela_.FocaCampo(foco);
    return false;
  }
  if (!avisoLote.isEmpty()) MostraMensagem(avisoLote, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  if (nome == QStringLiteral("Reserva")) RecalculaReservado();
  it.Cancel();
  releNoRegistro(Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt());
  MontaDetalhe(mov_.Lista.CampoOrdemItens);
  tela_.EscreveStatus(QStringLiteral("Excluído"));
  tela_.FocaCampo(foco);
  return true;
}

// Inside the transaction (run again whole after a conflict, so it keeps
// nothing between runs): the item as stored, under lock.
void TEstoqueArq::estornaItem(qint64 RecnoItem, QString& AvisoLote) {
  using exclmov::LeLinha;
  using exclmov::LinhaLida;
  AvisoLote.clear();
  TZConnection* rede = sessao_.Rede();
  const AutorLog autor = AutorLogDaSessao(sessao_.Base);
  const QString tabela = NomeSqlSeguro(mov_.Tipo.TabelaDetalhe);
  const QString nome = mov_.Tipo.Texto;
  const QString codigoTipo = texto("tipo"), objeto = texto("placa"), empresa = texto("empresa"),
                numero = texto("Numero");
  const LinhaLida i = LeLinha(rede,
                              QStringLiteral("select ") + QLatin1String(exclmov::kColunasItem) +
                                  QStringLiteral(" from ") + tabela + QStringLiteral(" where recno=:r for update"),
                              {{QStringLiteral("r"), RecnoItem}});
  if (!i.Achou)
    throw EDatabaseError(QStringLiteral("o ítem ") + QString::number(RecnoItem) + QStringLiteral(" não existe mais"));
  const QString tipoItem = i.Texto("tipo");
  if (tipoItem == u"R") throw EDatabaseError(QStringLiteral("o ítem já foi excluído"));
  // Nor one given serials at another workstation since the screen's check:
  // read once the item is held, as that launch holds it.
  if (exclmov::temSeriaisDoItem(rede, tipoItem, i.Texto("empresa"), i.Texto("numero"), i.Texto("codigo"), true))
    throw EPagoNaEdicao(exclmov::seriaisDoItemTexto(sessao_.Apelido(), i.Texto("numero")));
  // A customer order's item is marked removed first.
  if (nome == QStringLiteral("Pedido Cliente"))
    ExecutaSqlLancamento(QStringLiteral("update vendadet set tipo='R' where recno=:r"), {{QStringLiteral("r"), RecnoItem}},
                         rede);
  const QString codigo = i.Texto("codigo"), empresaBaixa = exclmov::empresaDeBaixa(i);
  const double qtde = i.Numero("qtde"), fator = exclmov::fatorDoItem(i);
  const LinhaLida produto =
      LeLinha(rede,
              QStringLiteral("select recno,unidade,tipoproduto,reservado from estoque where codigo=:c and empresa=:e "
                             "for update"),
              {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), empresaBaixa}});
  const bool tirou = exclmov::grupoQueTirou(nome), trouxe = exclmov::grupoQueTrouxe(nome);
  if (produto.Achou) {
    if (produto.Texto("tipoproduto") != QStringLiteral("Serviço") && (tirou || trouxe)) {
      // The weighted cost of the entries without this one.
      if (trouxe && sessao_.Config.metodocustomedio == QStringLiteral("Ponderada")) {
        ItemCusto item;
        item.Tabela = mov_.Tipo.TabelaDetalhe;
        item.Tipo = tipoItem;
        item.Recno = QString::number(RecnoItem);
        item.Codigo = codigo;
        item.Empresa = i.Texto("empresa");
        CalculaCustoMedio(i.Texto("empresa"), codigo, nullptr, &item, true);
      }
      const int dir = exclmov::direcaoDoItem(tipoItem);
      // The batch gets back the units the posting took from it: the line's
      // quantity times the units its unit holds for this product.
      const QString lote = i.Texto("lote").trimmed();
      const double qtdeLote = qtde * fator;
      if (!lote.isEmpty() && dir != 0 && nome != QStringLiteral("Locação")) {
        const LinhaLida v =
            LeLinha(rede, QStringLiteral("select recno from validade where empresa=:e and codigo=:c and lote=:l"),
                    {{QStringLiteral("e"), empresaBaixa}, {QStringLiteral("c"), codigo}, {QStringLiteral("l"), lote}});
        if (v.Achou)
          ExecutaSqlLancamento(QStringLiteral("update validade set saldo=saldo+:q where recno=:r"),
                               {{QStringLiteral("q"), -dir * qtdeLote}, {QStringLiteral("r"), v.Valor("recno")}}, rede);
        else
          AvisoLote = sessao_.Apelido() + QStringLiteral(" não foi encontrado o registro de validade para [") +
                      empresaBaixa + u',' + codigo + u',' + lote + QStringLiteral("] !!!");
      }
      // Taking an entry's goods back out, checked again on the locked balance
      // where it may not go negative: another workstation may have sold them.
      if (dir > 0 && !sessao_.Config.EstoqueNegativo && exclmov::naLista(codigoTipo, "247BF"))
        ConfereSaldosTravados({{produto.Valor("recno").toLongLong(), qtde * fator}}, SaldosConferidos::Estocaveis, rede);
      if (dir != 0 && nome != QStringLiteral("Orçamento"))
        ExecutaSqlLancamento(
            QStringLiteral("update estoque set saldo=saldo+:q,atualizadodatahora=now() where "
                           "recno=:r"),
            {{QStringLiteral("q"), -dir * qtde * fator}, {QStringLiteral("r"), produto.Valor("recno")}}, rede);
    }
    // Serials.
    const QString serial = i.Texto("codigofornecedor").trimmed();
    if (trouxe) {
      // Only the serial on hand by this entry leaves the stock with its
      // goods: one sold since and brought in again by a later entry is that
      // entry's. Read before this entry's record goes.
      const bool pelaEntrada = SerialEmEstoquePelaEntrada(rede, i.Texto("empresa"), i.Texto("numero"), codigo,
                                                          i.Texto("codigofornecedor"));
      ExecutaSqlLancamento(
          QStringLiteral("delete from seriecp where numero=:n and codigo=:c and codigobarra=:s and empresa=:e"),
          {{QStringLiteral("n"), i.Valor("numero")},
           {QStringLiteral("c"), codigo},
           {QStringLiteral("s"), i.Texto("codigofornecedor")},
           {QStringLiteral("e"), i.Valor("empresa")}},
          rede);
      ExecutaSqlLancamento(QStringLiteral("delete from serie where codigo=:c and codigobarra=:s and empresa=:e and "
                                          "(:todos=1 or numero=:n)"),
                           {{QStringLiteral("c"), codigo},
                            {QStringLiteral("s"), i.Texto("codigofornecedor")},
                            {QStringLiteral("e"), i.Valor("empresa")},
                            {QStringLiteral("todos"), pelaEntrada ? 1 : 0},
                            {QStringLiteral("n"), i.Valor("numero")}},
                           rede);
    } else if (!serial.isEmpty() &&
               // Not one returned and sold again since: the later sale holds it.
               !SerialDaLinhaVendidoDepois(rede, empresaBaixa, codigo, serial, i.Texto("numero")) &&
               !LeLinha(rede, QStringLiteral("select recno from serie where empresa=:e and codigo=:c and "
                                             "codigobarra=:s"),
                        {{QStringLiteral("e"), empresaBaixa}, {QStringLiteral("c"), codigo}, {QStringLiteral("s"), serial}})
                    .Achou &&
               LeLinha(rede,
                       QStringLiteral("select recno from seriecp where codigobarra=:s and empresa=:e and codigo=:c"),
                       {{QStringLiteral("s"), serial}, {QStringLiteral("e"), empresaBaixa}, {QStringLiteral("c"), codigo}})
                   .Achou) {
      ExecutaSqlLancamento(QStringLiteral("insert into serie (empresa,codigobarra,codigo,numero) values (:e,:s,:c,:n)"),
                           {{QStringLiteral("e"), empresaBaixa},
                            {QStringLiteral("s"), serial},
                            {QStringLiteral("c"), codigo},
                            {QStringLiteral("n"), i.Valor("numero")}},
                           rede);
    }
  }
  // The raw-material consumption of a sale or customer order item.
  if (codigoTipo == u"1" || codigoTipo == u"6")
    exclmov::excluiConsumoMateriaPrima(rede, numero, RecnoItem, autor);
  // The paired item of an internal transfer.
  if (objeto.contains(QLatin1String("SI")) || objeto.contains(QLatin1String("EI"))) {
    const LinhaLida par = estmovdb::LeParInterno(rede, empresa, numero, objeto);
    if (par.Achou) {
      // Held, as the serial window holds the item it launches serials on.
      const LinhaLida outro = estmovdb::LeItemDoParInterno(rede, tabela, par, empresa, numero, codigo, qtde, RecnoItem);
      if (outro.Achou) {
        // Nor while the other document's NF-e holds it.
        exclmov::recusaNotaDoLigado(rede, sessao_.Apelido(), par);
        // It goes with this one: serials still on it would be left on no item
        // (a transfer's entry has the exit's serials on hand).
        if (exclmov::temSeriaisDoItem(rede, outro.Texto("tipo"), par.Texto("empresa"), par.Texto("numero"), codigo,
                                      true))
          throw EPagoNaEdicao(exclmov::seriaisDoItemTexto(sessao_.Apelido(), par.Texto("numero")));
        // A paired entry's goods leave the other company with it: checked on
        // its locked balance where it may not go negative (they may have been
        // sold there since).
        if (!sessao_.Config.EstoqueNegativo)
          ConfereSaldosTravados(exclmov::unidadesDasEntradas(rede, mov_.Tipo.TabelaDetalhe, QStringLiteral("d.recno=:r"),
                                                             {{QStringLiteral("r"), outro.Valor("recno")}}),
                                SaldosConferidos::Estocaveis, rede);
        exclmov::excluiItemDoMovimento(rede, mov_.Tipo.TabelaDetalhe, outro.Valor("recno").toLongLong(), QString(),
                                       autor);
        GravaLog(autor, QStringLiteral("Excluindo vínculo"),
                 QStringLiteral("Excluindo produto da [Emp=") + empresa + QStringLiteral(" Num=") + numero +
                     QStringLiteral("]\r\n[Cód=") + codigo + QStringLiteral(" Descrição=") + i.Texto("descricao") +
                     QStringLiteral("]\r\nvinculado a [Emp=") + par.Texto("empresa") + QStringLiteral(" Num=") +
                     par.Texto("numero") + u']');
      }
    }
  }
  // A production kit line takes the component lines it added along, with their stock.
  if (LancarKitProducao && exclmov::naLista(tipoItem, "01568AHLPU"))
    for (const itensmov::ComponenteKit& k :
         itensmov::componentesDoKit(rede, mov_.Tipo.TabelaDetalhe, i.Texto("empresa"), i.Texto("numero"), tipoItem,
                                    codigo, RecnoItem, qtde * fator))
      exclmov::excluiItemDoMovimento(rede, mov_.Tipo.TabelaDetalhe, k.Recno, QString(), autor);
  ExcluiGradeDaLinha(rede, mov_.Tipo.TabelaDetalhe, i.Texto("numero"), i.Texto("empresa"), codigo,
                     QString::number(RecnoItem));
  GravaLog(autor, QStringLiteral("Excluir Ítem"),
           QStringLiteral("Número:") + i.Texto("numero") + QStringLiteral("\r\nCódido:") + codigo +
               QStringLiteral("\r\nDescrição:") + i.Texto("descricao"));
  if (objeto.startsWith(QLatin1String("DV"))) exclmov::excluiDevolucao(rede, objeto, empresa, numero, autor);
  ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela + QStringLiteral(" where recno=:r"),
                       {{QStringLiteral("r"), RecnoItem}}, rede);
  // A reservation's product reserves what its other open reservations hold.
  if (tirou && nome == QStringLiteral("Reserva") && produto.Achou &&
      produto.Texto("tipoproduto") != QStringLiteral("Serviço"))
    RecalculaReservadoDosProdutos({produto.Valor("recno").toLongLong()}, rede);
  // A document that still holds a service states the service taxes of the
  // lines that remain; one whose last service line this was states none (its
  // NFS-e would withhold the taxes of a service no longer in it).
  if (DocumentoComServico(mov_.Tipo.TabelaDetalhe, empresa, numero))
    ImpostosServicoCabecalho(mov_.Tipo.TabelaDetalhe, mov_.Tipo.TabelaMovimento, empresa, numero);
  else if (produto.Achou && produto.Texto("tipoproduto").toUpper() == QStringLiteral("SERVIÇO"))
    ExecutaSqlLancamento(QStringLiteral("update ") + NomeSqlSeguro(mov_.Tipo.TabelaMovimento) +
                             QStringLiteral(" set servpis=0,servcofins=0,servir=0,servcsll=0 where recno=:r"),
                         {{QStringLiteral("r"), Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt()}}, rede);
  // The header's total from the items that remain and its values as stored.
  const TotalCalculado c = CalculaTotal(numero, empresa, texto("cliente"),
                                        valoresCabecalhoTravado(Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt()),
                                        false);
  ExecutaSqlLancamento(QStringLiteral("update ") + NomeSqlSeguro(mov_.Tipo.TabelaMovimento) +
                           QStringLiteral(" set total=:t where recno=:r"),
                       {{QStringLiteral("t"), double(c.Total)},
                        {QStringLiteral("r"), Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt()}},
                       rede);
}

// ---------------------------------------------------------------------------
// The whole document
// ---------------------------------------------------------------------------

bool TEstoqueArq::ExcluiDocumento() {
  using exclmov::LeLinha;
  using exclmov::LinhaLida;
  if (!Venda.Active() || Venda.IsEmpty()) return false;
  TZConnection* rede = sessao_.Rede();
  const QString nome = mov_.Tipo.Texto;
  const QString codigoTipo = texto("tipo"), objeto = texto("placa"), empresa = texto("empresa"),
                numero = texto("Numero"), cliente = texto("cliente"), nf = texto("nf");
  const qint64 recno = Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  if (mov_.Historico)
    recusa(QStringLiteral(", não é Permitido Excluir Histórico !!!"), QStringLiteral("Operação Incorreta !!!"),
           QStringLiteral("OK"));
  if (estmovdb::GuardadoPelaConsignacao(objeto, codigoTipo) && !TestaVinculoConsignacao(empresa, objeto, codigoTipo)) {
    tela_.FocaCampo(QStringLiteral("DbgVenda"));
    Abort();
  }
  if (codigoTipo == u"0" &&
      LeLinha(rede, QStringLiteral("select recno from otica where id_os like :r"),
              {{QStringLiteral("r"), QString::number(recno)}})
          .Achou)
    recusa(QStringLiteral(", existe vínculo no Ótica para essa Ordem de Serviço será necessário apagar primeiro o "
                          "cadasrto de medições oculares para este cliente !!!"),
           QStringLiteral("Operação Incorreta !!!"), QStringLiteral("OK"));
  if (!tela_.ControleHabilitado(QStringLiteral("BtExcluir")) || !tela_.ControleVisivel(QStringLiteral("BtExcluir")))
    recusa(QStringLiteral(", você não tem direito a Excluir !!!"), QStringLiteral("Atenção"), QStringLiteral("ERRO"));
  if (codigoTipo != u"E" && !ExisteExpedicao(empresa, objeto, QStringLiteral("DbgVenda"))) Abort();
  if (const QString r = RecusaEntregaDoDocumento(rede, sessao_.Apelido(), QStringLiteral("excluir"), empresa,
                                                          numero, false);
      !r.isEmpty()) {
    MostraMensagem(r, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    tela_.FocaCampo(QStringLiteral("DbgVenda"));
    Abort();
  }
  if (exclmov::naLista(codigoTipo, "16D")) {
    if (TextoParaInteiro(nf.trimmed()) > 0)
      recusa(QString::fromUtf8(exclmov::kNotaNaExclusao), QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    if (objeto.startsWith(QLatin1String("EX"))) {
      const LinhaLida ex = LeLinha(rede, QStringLiteral("select recno,numero from venda where empresa=:e and numero=:n"),
                                   {{QStringLiteral("e"), empresa}, {QStringLiteral("n"), objeto}});
      if (ex.Achou)
        recusa(QStringLiteral(", não é possível excluir este movimento pois existe a expedição de Número [") +
                   ex.Texto("numero") + QStringLiteral("], será necessário primeiro excluir esta Expedição !!!"),
               QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    }
    if (codigoTipo == u"1" && !objeto.isEmpty()) {
      const LinhaLida ligado =
          LeLinha(rede, QStringLiteral("select recno,numero from venda where empresa=:e and placa=:p"),
                  {{QStringLiteral("e"), empresa}, {QStringLiteral("p"), numero}});
      if (ligado.Achou &&
          MostraMensagem(sessao_.Apelido() + QStringLiteral(", existe movimentação [") + ligado.Texto("numero") +
                             QStringLiteral("] associado a este movimento confirma a exclusão deste tambem ?"),
                         QStringLiteral("Responda-me !!!"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM") {
        tela_.FocaCampo(QStringLiteral("DbgVenda"));
        Abort();
      }
    }
  }
  // The financial entries listed for the document.
  QString lista;
  QList<EntradaListada> entradas;
  bool pago = false;
  if (RecPag.Active()) {
    const TDataSetNotifyEvent rolagem = RecPag.AfterScroll;
    RecPag.AfterScroll = nullptr;
    for (RecPag.First(); !RecPag.Eof(); RecPag.Next()) {
      lista += QStringLiteral(" ( Documento:") + RecPag.FieldByName(QStringLiteral("documento"))->AsString() +
               QStringLiteral(" Valor: ") +
               exclmov::quantiaBr(RecPag.FieldByName(QStringLiteral("valorprevisto"))->AsFloat()) +
               QStringLiteral(" ) ");
      if (!RecPag.FieldByName(QStringLiteral("datapagamento"))->IsNull()) pago = true;
      entradas << EntradaListada{RecPag.FieldByName(QStringLiteral("recno"))->AsLargeInt(),
                                 RecPag.FieldByName(QStringLiteral("documento"))->AsString()};
    }
    RecPag.First();
    RecPag.AfterScroll = rolagem;
  }
  if (pago)
    recusa(QString::fromUtf8(exclmov::kPagoNaExclusao), QStringLiteral("Atenção"), QStringLiteral("ERRO"),
           QStringLiteral("DbgRecPag"));
  {
    const QString comSeriais =
        exclmov::temSeriaisDoDocumento(rede, mov_.Tipo.TabelaDetalhe, empresa, numero, false)
            ? numero
            : exclmov::ligadoComSeriais(
                  rede, exclmov::tabelaDosLigados(codigoTipo, mov_.Tipo.TabelaDetalhe),
                  exclmov::documentosLigadosDaExclusao(rede, codigoTipo, empresa, numero, objeto, recno), false);
    if (!comSeriais.isEmpty()) {
      MostraMensagem(exclmov::seriaisDoItemTexto(sessao_.Apelido(), comSeriais, "o movimento"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      tela_.FocaCampo(QStringLiteral("DbgVenda"));
      Abort();
    }
  }
  const QString tabelaItens = NomeSqlSeguro(mov_.Tipo.TabelaDetalhe);
  const QList<exclmov::LinhaLida> itens =
      exclmov::LeLinhas(rede,
                        QStringLiteral("select recno,codigo,empresa,empresabaixa,qtde,qtderelacionada,tipo from ") +
                            tabelaItens + QStringLiteral(" where numero=:n and empresa=:e"),
                        {{QStringLiteral("n"), numero}, {QStringLiteral("e"), empresa}});
  if (!sessao_.Config.EstoqueNegativo && exclmov::naLista(codigoTipo, "247BF")) {
    for (const exclmov::LinhaLida& i : itens) {
      if (i.Texto("tipo") == u"R") continue;
      const LinhaLida p = LeLinha(rede,
                                  QStringLiteral("select saldo,tipoproduto from estoque where codigo=:c and empresa=:e"),
                                  {{QStringLiteral("c"), i.Valor("codigo")}, {QStringLiteral("e"), exclmov::empresaDeBaixa(i)}});
      if (p.Achou && p.Texto("tipoproduto") != QStringLiteral("Serviço") &&
          ComparaNasCasas(p.Numero("saldo"), i.Numero("qtde") * exclmov::fatorDoItem(i), CasasQuantidade) < 0) {
        MostraMensagem(sessao_.Apelido() + QStringLiteral(" não é possivel realizar essa operação pois o produto [") +
                           i.Texto("empresa") + u' ' + i.Texto("codigo") + QStringLiteral("] ficará negativo !!!"),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
        tela_.FocaCampo(QStringLiteral("DbgVenda"));
        Abort();
      }
    }
  }
  QString pergunta;
  const QString& apelido = sessao_.Apelido();
  if (!itens.isEmpty() && !lista.isEmpty())
    pergunta = apelido + QStringLiteral(" você está prestes a excluir um movimento de estoque, isso fará com que todos os "
                                        "produtos abaixo relacionados e os lançamentos em Contas ") +
               lista + QStringLiteral(" referentes a este, sejam excluídos, Confirma ?");
  else if (!itens.isEmpty())
    pergunta = apelido + QStringLiteral(" você está prestes a excluir um movimento de estoque, isso fará com que todos "
                                        "os produtos abaixo relacionados referentes a este, sejam excluídos, Confirma ?");
  else if (!lista.isEmpty())
    pergunta = apelido + QStringLiteral(" você está prestes a excluir um movimento de estoque, isso fará com que todos "
                                        "os lançamentos em Contas ") +
               lista + QStringLiteral(" referentes a este, sejam excluídos, confirma ?");
  if (!pergunta.isEmpty() &&
      MostraMensagem(pergunta, QStringLiteral("Operação Perigosa"), QStringLiteral("ERRO1"), 0, clRed, 0, 0) == u"NAO") {
    tela_.FocaCampo(QStringLiteral("DbgVenda"));
    Abort();
  }
  ExclusaoItemLiberada = LiberacaoSupervisor(
      sessao_.Base, QStringLiteral("Exclusão de Movimento"), mov_.Tipo.DireitoExcluir, QString(), 1, clRed, 0,
      QStringLiteral("Movimento Excluído Número:") + numero + QStringLiteral(" Fornecedor/Cliente:") + cliente +
          QStringLiteral(" Nota Fiscal:") + nf);
  if (!ExclusaoItemLiberada) Abort();
  const bool consignacao = codigoTipo == u"A" || codigoTipo == u"B";
  try {
    exclmov::ProgressoExclusao progresso(numero, int(itens.size()));
    ExecutaLancamento([&] { apagaDocumento(recno, entradas, [&progresso] { progresso.Passo(); }); }, rede);
  } catch (const EAbort&) {
    throw;
  } catch (const EPagoNaEdicao& e) {
    MostraMensagem(e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    Debitos(tela_.CampoOrdemFinanceiro());
    tela_.FocaCampo(QStringLiteral("DbgVenda"));
    return false;
  } catch (const std::exception& e) {
    MostraMensagem(apelido + QStringLiteral(", o movimento não foi excluído, nada foi alterado: ") +
                       QString::fromUtf8(e.what()),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    tela_.FocaCampo(QStringLiteral("DbgVenda"));
    return false;
  }
  if (!consignacao) ExclusaoItemLiberada = false;
  // A reservation: each deleted item's own product recounted, then every
  // reserved quantity.
  if (nome == QStringLiteral("Reserva")) {
    QSet<QString> feitos;
    for (const exclmov::LinhaLida& i : itens) {
      const QString empresaEstoque = exclmov::empresaDeBaixa(i);
      const QString chave = i.Texto("codigo") + u'\x1f' + empresaEstoque;
      if (feitos.contains(chave)) continue;
      feitos.insert(chave);
      RecontaProduto(SessaoProgramaDoCaixa(sessao_.Base), i.Texto("codigo"), empresaEstoque, false, false);
    }
    RecalculaReservado();
  }
  posicionaEm(0);
  Venda.First();
  LeDocumento();
  tela_.FocaCampo(QStringLiteral("DbgVenda"));
  return true;
}

// Inside the transaction: the main path (entries, items, linked documents,
// till rows, the header) or the consignment path (its linked documents and
// itself, entries and till rows kept).
void TEstoqueArq::apagaDocumento(qint64 Recno, const QList<EntradaListada>& Listadas,
                                 const std::function<void()>& Passo) {
  using exclmov::LeLinha;
  using exclmov::LinhaLida;
  using exclmov::LeLinhas;
  using exclmov::LinhaLida;
  TZConnection* rede = sessao_.Rede();
  const AutorLog autor = AutorLogDaSessao(sessao_.Base);
  const QString codigoTipo = texto("tipo"), objeto = texto("placa"), empresa = texto("empresa"),
                numero = texto("Numero"), cliente = texto("cliente");
  const QString detalhe = mov_.Tipo.TabelaDetalhe;
  // The document as the screen read it, under its number and company: one
  // another workstation cancelled since (its row then the cancelled record
  // under another number, its items and entries gone with it or with the
  // business kept under a new number) or deleted is not deleted here, nor are
  // the entries the screen listed, which may now be the kept business's.
  const LinhaLida eu = LeLinha(rede,
                               QStringLiteral("select recno,placa,numero,empresa,nf,modelo from ") +
                                   NomeSqlSeguro(mov_.Tipo.TabelaMovimento) +
                                   QStringLiteral(" where recno=:r and numero=:n and empresa=:e for update"),
                               {{QStringLiteral("r"), Recno}, {QStringLiteral("n"), numero}, {QStringLiteral("e"), empresa}});
  if (!eu.Achou) throw EPagoNaEdicao(itensmov::documentoForaDaEmpresa(sessao_.Apelido(), numero, empresa));
  // The entries the screen listed, as they are now: one another workstation's
  // conversion passed since to the document it wrote (the source kept) is not
  // deleted with this one. A consignment keeps its entries.
  const QList<qint64> Entradas =
      codigoTipo == u"A" || codigoTipo == u"B"
          ? QList<qint64>()
          : TravaEntradasListadas(rede, Listadas, numero, QStringLiteral("exclua-o de novo"));
  // Nor one whose items were given serials at another workstation since the
  // screen's check: read with its items held, as the serial window holds one.
  if (exclmov::temSeriaisDoDocumento(rede, detalhe, empresa, numero, true))
    throw EPagoNaEdicao(exclmov::seriaisDoItemTexto(sessao_.Apelido(), numero, "o movimento"));
  // So with the documents it takes with it.
  const QString tabelaLigados = exclmov::tabelaDosLigados(codigoTipo, detalhe);
  const QList<LinhaLida> ligados =
      exclmov::documentosLigadosDaExclusao(rede, codigoTipo, empresa, numero, objeto, Recno);
  if (const QString l = exclmov::ligadoComSeriais(rede, tabelaLigados, ligados, true); !l.isEmpty())
    throw EPagoNaEdicao(exclmov::seriaisDoItemTexto(sessao_.Apelido(), l, "o movimento"));
  // The refusals of a fiscal note and of a paid entry made again on the document
  // as stored, under its lock: another workstation may have issued its NFC-e or
  // paid one of its entries since the screen read them.
  if (exclmov::temNotaEletronica(rede, eu.Texto("nf"), empresa, eu.Texto("modelo"), true))
    throw EPagoNaEdicao(sessao_.Apelido() + QString::fromUtf8(exclmov::kNotaEletronicaNaExclusao));
  if (exclmov::naLista(codigoTipo, "16D") && TextoParaInteiro(eu.Texto("nf").trimmed()) > 0)
    throw EPagoNaEdicao(sessao_.Apelido() + QString::fromUtf8(exclmov::kNotaNaExclusao));
  // Nor the documents it takes with it: the exit of a transfer deleted with its
  // entry (which mirrors the exit's note only once authorised, and under its
  // own company) holds a note of its own, issued maybe since the screen read.
  for (const LinhaLida& l : ligados) exclmov::recusaNotaDoLigado(rede, sessao_.Apelido(), l);
  // Nor the return a sale's exchange wrote, deleted with the sale.
  if (codigoTipo == u"1")
    if (const QString d = DevolucaoDaTrocaComNota(rede, empresa, numero); !d.isEmpty())
      throw EPagoNaEdicao(sessao_.Apelido() + QString::fromUtf8(exclmov::kNotaEletronicaDoLigado).arg(d));
  // Nor one another workstation's dispatch has taken since: its object as stored.
  if (codigoTipo != u"E")
    if (const QString r = RecusaExpedicao(empresa, eu.Texto("placa")); !r.isEmpty()) throw EPagoNaEdicao(r);
  // Nor one another workstation scheduled a delivery for since the screen's check.
  if (const QString r = RecusaEntregaDoDocumento(rede, sessao_.Apelido(), QStringLiteral("excluir"), empresa,
                                                          numero, true);
      !r.isEmpty())
    throw EPagoNaEdicao(r);
  // Nor one whose consigned sale another workstation made effective since.
  if (estmovdb::GuardadoPelaConsignacao(eu.Texto("placa"), codigoTipo))
    if (const QString r =
            estmovdb::RecusaVinculoConsignacao(rede, sessao_.Apelido(), empresa, eu.Texto("placa"), codigoTipo, true);
        !r.isEmpty())
      throw EPagoNaEdicao(r);
  if (codigoTipo != u"A" && codigoTipo != u"B") {
    QStringList pagas;
    for (qint64 r : Entradas) pagas << QString::number(r);
    const bool pago =
        LeLinha(rede,
                 QStringLiteral("select recno from recpag where datapagamento is not null and ((cliente=:c and "
                                "empresa=:e and ") +
                     CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
                     QStringLiteral(")") +
                     (pagas.isEmpty() ? QString() : QStringLiteral(" or recno in (") + pagas.join(u',') + u')') +
                     QStringLiteral(") limit 1 for update"),
                 {{QStringLiteral("c"), cliente}, {QStringLiteral("e"), empresa}, {QStringLiteral("d"), numero}})
            .Achou;
    if (pago) throw EPagoNaEdicao(sessao_.Apelido() + QString::fromUtf8(exclmov::kPagoNaExclusao));
  }
  // An entry's goods taken back out, checked again on the locked balances
  // where they may not go negative: another workstation may have sold them
  // since the screen checked. So are those of the paired entry of an internal
  // transfer, which goes with it: deleting the exit takes back out of the
  // other company the goods it brought there (and may have sold since).
  if (!sessao_.Config.EstoqueNegativo) {
    QList<QPair<qint64, double>> saidas;
    const auto entradas = [&](const QVariant& Numero, const QVariant& Empresa) {
      saidas += exclmov::unidadesDasEntradas(rede, detalhe, QStringLiteral("d.numero=:n and d.empresa=:e"),
                                            {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}});
    };
    if (exclmov::naLista(codigoTipo, "247BF")) entradas(numero, empresa);
    if (objeto.contains(QLatin1String("SI")) || objeto.contains(QLatin1String("EI")))
      if (const LinhaLida par = estmovdb::LeParInterno(rede, empresa, numero, objeto); par.Achou)
        entradas(par.Valor("numero"), par.Valor("empresa"));
    ConfereSaldosTravados(saidas, SaldosConferidos::Estocaveis, rede);
  }
  if (codigoTipo == u"A" || codigoTipo == u"B") {
    for (const LinhaLida& l : ligados) exclmov::excluiDocumentoLigado(rede, tabelaLigados, l, QStringLiteral("N"), autor);
    for (const LinhaLida& i :
         LeLinhas(rede,
                  QStringLiteral("select recno from ") + NomeSqlSeguro(detalhe) +
                      QStringLiteral(" where numero=:n and empresa=:e order by recno"),
                  {{QStringLiteral("n"), numero}, {QStringLiteral("e"), empresa}})) {
      exclmov::excluiItemDoMovimento(rede, detalhe, i.Valor("recno").toLongLong(), QStringLiteral("N"), autor);
      Passo();
    }
    ExcluiDadosDaNotaDoMovimento(rede, mov_.Tipo.TabelaMovimento, empresa, numero);
    ExecutaSqlLancamento(QStringLiteral("delete from ") + NomeSqlSeguro(mov_.Tipo.TabelaMovimento) +
                             QStringLiteral(" where recno=:r"),
                         {{QStringLiteral("r"), Recno}}, rede);
    return;
  }
  for (qint64 r : Entradas) ExcluiLancamentosComRateio(rede, QStringLiteral("recno=:r"), {{QStringLiteral("r"), r}});
  if (!numero.isEmpty())
    ExcluiLancamentosComRateio(
        rede,
        QStringLiteral("cliente=:c and empresa=:e and ") +
            CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")),
        {{QStringLiteral("c"), cliente}, {QStringLiteral("e"), empresa}, {QStringLiteral("d"), numero}});
  for (const LinhaLida& i : LeLinhas(rede,
                                     QStringLiteral("select recno from ") + NomeSqlSeguro(detalhe) +
                                         QStringLiteral(" where numero=:n and empresa=:e order by recno"),
                                     {{QStringLiteral("n"), numero}, {QStringLiteral("e"), empresa}})) {
    exclmov::excluiItemDoMovimento(rede, detalhe, i.Valor("recno").toLongLong(), QString(), autor);
    Passo();
  }
  // The other half of an internal transfer, or the internal exits and entries
  // written for it in whichever company (a quotation's, or the till's for a
  // sale's goods of another company's stock).
  for (const LinhaLida& l : ligados) exclmov::excluiDocumentoLigado(rede, tabelaLigados, l, QString(), autor);
  // A sale of an exchange: the return of the goods given back, with its stock
  // and its till row.
  if (codigoTipo == u"1") ExcluiTrocaDaVenda(rede, empresa, numero, autor);
  // The loyalty bonus a sale, or a service order, spent at the till goes back
  // to its customer with it.
  if (mov_.Tipo.TabelaMovimento.compare(QLatin1String("venda"), Qt::CaseInsensitive) == 0 ||
      mov_.Tipo.TabelaMovimento.compare(QLatin1String("os"), Qt::CaseInsensitive) == 0)
    DevolveBonusDaVenda(rede, empresa, numero, mov_.Tipo.TabelaMovimento);
  ExecutaSqlLancamento(QStringLiteral("delete from caixa where empresa=:e and ") +
                           CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")),
                       {{QStringLiteral("e"), empresa}, {QStringLiteral("d"), numero}}, rede);
  ExcluiDadosDaNotaDoMovimento(rede, mov_.Tipo.TabelaMovimento, empresa, numero);
  ExecutaSqlLancamento(QStringLiteral("delete from ") + NomeSqlSeguro(mov_.Tipo.TabelaMovimento) +
                           QStringLiteral(" where recno=:r"),
                       {{QStringLiteral("r"), Recno}}, rede);
}

// ---------------------------------------------------------------------------
// The delete button
// ---------------------------------------------------------------------------

DireitoExcluirItem DireitoDeExcluirItem(const QString& NomeTipo) {
  static const struct {
    const char* Tipos;
    const char* Direito;
    bool Segundo;
  } tabela[] = {{"Orçamento", "movimentoorcamentoexcluiritem", false},
                {"Compra", "movimentocompraexcluiritem", false},
                {"Pedido para Fornecedor", "movimentopedidofornecedorexcluiritem", false},
                {"Entrada Interna|Transferência Entrada", "movimentoentradainternaexcluiritem", false},
                {"Saída Interna|Transferência Saída", "movimentosaidainternaexcluiritem", false},
                {"Devolução para Fornecedor", "movimentodevolucaofornecedorexcluiritem", false},
                {"Compra Consignada", "movimentocompraconsignadaexcluiritem", false},
                {"Devolução Venda Consignada", "movimentodevolucaoconsignadaexcluiritem", false},
                {"Devolução do Cliente", "movimentodevolucaoclienteexcluiritem", false},
                {"Frete / Remessa", "movimentofreteexcluiritem", false},
                {"Transportes", "movimentotransporteexcluiritem", false},
                {"Perdas", "perdaexcluiritem", false},
                {"Consumo", "movimentoconsumoexcluiritem", false},
                {"Venda", "movimentovendaexcluiritem", true},
                {"Pedido Cliente|Desenvolvimento", "movimentopedidoexcluiritem", true},
                {"Ordem de Serviço|Adesão", "movimentoosexcluiritem", true},
                {"Venda Consignada", "movimentoconsignacaoexcluiritem", true},
                {"Locação", "locacaoexcluiritem", true},
                {"Cancelada", "movimentovendacanceladaexcluiritem", true},
                {"Pré-Pedido|Nova Versão", "movimentoprepedidoexcluiritem", true}};
  for (const auto& l : tabela)
    if (QString::fromUtf8(l.Tipos).split(u'|').contains(NomeTipo)) {
      DireitoExcluirItem d;
      d.Direito = QString::fromLatin1(l.Direito);
      d.Grupo = l.Segundo ? 2 : 1;
      d.SoDoTipo = NomeTipo == u"Perdas" || NomeTipo == u"Consumo";
      return d;
    }
  return {};
}

bool TEstoqueArq::Exclui() {
  using exclmov::LeLinha;
  const bool modoItens = tela_.ModoItens();
  const QString numero = texto("Numero"), objeto = texto("placa"), nf = texto("nf").trimmed();
  if (modoItens && RecPag.Active() && !RecPag.IsEmpty() && !sessao_.TemDireito(QStringLiteral("VendaMudaVendaPaga")))
    recusa(QStringLiteral(" não é possível excluir itens pois já existem pagamentos associados a esta Nota, para tal é "
                          "necessário excluir todos os pagamentos referentes a [") +
               numero + QStringLiteral("] no Módulo Financeiro."),
           QStringLiteral("Atenção"), QStringLiteral("ERRO"), QStringLiteral("DbgVendaDetalhe"));
  if (!tela_.ControleHabilitado(QStringLiteral("BtExcluir"))) return false;
  // The NF-e emitted under the document's fiscal number (made again on the
  // header as stored by the deletion's posting).
  if (Venda.Active() && !Venda.IsEmpty() &&
      exclmov::temNotaEletronica(sessao_.Rede(), nf, texto("empresa"), texto("modelo"), false))
    recusa(QString::fromUtf8(exclmov::kNotaEletronicaNaExclusao), QStringLiteral("Atenção"), QStringLiteral("ERRO"));
  if (!modoItens && (objeto.contains(QLatin1String("SI")) || objeto.contains(QLatin1String("EI")))) {
    if (MostraMensagem(sessao_.Apelido() + QStringLiteral(", será excluído também o movimento [") + objeto +
                           QStringLiteral("] vinculado a [") + numero + QStringLiteral("] confirma ?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
      return false;
    return ExcluiDocumento();
  }
  TDataSet& dados = modoItens ? static_cast<TDataSet&>(Itens()) : static_cast<TDataSet&>(Venda);
  const QString grade = modoItens ? QStringLiteral("DbgVendaDetalhe") : QStringLiteral("DbgVenda");
  if (!dados.Active() || dados.IsEmpty())
    recusa(QStringLiteral(" não existem dados para excluir !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"), grade);
  if (ConfigRedeAtiva(QStringLiteral("confirmaexclusao"), QString(), sessao_.Rede()) &&
      MostraMensagem(sessao_.Apelido() + QStringLiteral(", deseja excluir ") +
                         (modoItens ? textoItem("descricao") : texto("Numero")) + QStringLiteral(" ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
    return false;
  return modoItens ? ExcluiItem() : ExcluiDocumento();
}
