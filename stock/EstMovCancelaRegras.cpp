#include "stock/EstMovCancelaRegras.h"

#include <QMap>
#include <QRegularExpression>

#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/CasasDecimais.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvCor.h"
#include "stock/EstMovConverter_Interno.h"
#include "stock/EstMovRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "common/core/EntradasDoDocumento.h"

namespace cancmov {

using convmov::CopiaLinhas;
using convmov::LeLinha;
using convmov::LeLinhas;
using convmov::LinhaLida;

bool ehOs(const QString& Nome) { return Nome == u"Ordem de Serviço" || Nome == u"Adesão"; }
bool ehConsignada(const QString& Nome) { return Nome == u"Venda Consignada" || Nome == u"Locação"; }
// The refusal of a consigned sale or rental with a consignment return (Lista).
QString recusaDevolucaoConsignacao(const QString& Lista) {
  return QStringLiteral(", não é possível excluir esta Venda pois existe uma devolução de consignação [") + Lista +
         QStringLiteral("] verifique !!!");
}

// The refusal of a document whose NF-e is issued: cancelled only by the note.
constexpr const char* kNotaEletronicaNoCancelamento =
    ", existe uma nota fiscal eletrônica associado ao movimento, somente pode ser cancelado na função de emissão de "
    "NFE !";

}  // namespace cancmov

PrefixoCancelamento PrefixoMantido(const QString& TipoNome) {
  static const struct {
    const char* Nome;
    const char* Prefixo;
    const char* Contador;
  } tabela[] = {{"Pedido Cliente", "PD", "Venda"},           {"Pré-Pedido", "PP", "Venda"},
                {"Transportes", "TR", "Venda"},              {"Venda", "VN", "Venda"},
                {"Devolução para Fornecedor", "DF", "Venda"}, {"Devolução do Cliente", "DV", "Venda"},
                {"Saída Interna", "SI", "Venda"},            {"Transferência Saída", "SI", "Venda"},
                {"Ordem de Serviço", "OS", "os"},            {"Adesão", "OS", "os"}};
  for (const auto& l : tabela)
    if (TipoNome == QString::fromUtf8(l.Nome)) return {QString::fromLatin1(l.Prefixo), QString::fromLatin1(l.Contador)};
  return {};
}

QString DocumentoRenumerado(const QString& Novo, const QString& Antigo, const QString& NumeroAntigo) {
  if (const QString inteiro = DocumentoDaEntradaNoNovoNumero(Antigo, NumeroAntigo, Novo); !inteiro.isEmpty())
    return inteiro;
  return Novo + (Antigo.contains(QLatin1String("-F")) ? SufixoDaEntrada(Antigo) : Antigo.left(4));
}

CancelamentoMovimento::CancelamentoMovimento(const SessaoMovimento& Sessao, const PedidoCancelamento& Pedido)
    : sessao_(Sessao), p_(Pedido) {}

bool CancelamentoMovimento::os() const { return cancmov::ehOs(p_.TipoNome); }

// Inside the posting, the document's header locked (Cabecalho: "venda" or
// "os", the program's own table names): the note number
// as stored now (another workstation may have issued the note since the
// window read it, and then the document is cancelled only through the note),
// and the document's entries as stored now with the ones the window listed
// (an entry another workstation posted meanwhile goes with the others), of the
// kinds the window lists for the document: the same customer's entries of
// another kind (a purchase's payables of a supplier who is also a customer)
// stay.
QList<qint64> CancelamentoMovimento::travaDocumento(const QString& Cabecalho) const {
  using namespace cancmov;
  TZConnection* rede = sessao_.Rede();
  // The document as the window was opened on it, locked: one cancelled
  // meanwhile (its number changed) is not cancelled again.
  const LinhaLida cabecalho =
      LeLinha(rede,
              QStringLiteral("select recno,coalesce(nf,'') as nf from ") + Cabecalho +
                  QStringLiteral(" where recno=:r and numero=:n and empresa=:e for update"),
              {{QStringLiteral("r"), p_.Recno}, {QStringLiteral("n"), p_.Numero}, {QStringLiteral("e"), p_.Empresa}});
  if (!cabecalho.Achou)
    throw EDatabaseError(QStringLiteral("o movimento ") + p_.Numero + QStringLiteral(" não existe mais"));
  const QString nfGuardada = cabecalho.Texto("nf");
  if (nfGuardada.trimmed() != p_.Nf.trimmed())
    throw EDatabaseError(QStringLiteral("a nota fiscal do movimento ") + p_.Numero +
                         QStringLiteral(" foi emitida ou mudou em outra estação depois que a tela o leu (agora [") +
                         nfGuardada.trimmed() + QStringLiteral("]), cancele-o de novo"));
  // Nor one whose NF-e another workstation issued under its number since the
  // window checked it (the number itself unchanged): read on the note's row
  // held, the authority's note is cancelled only where it is issued.
  if (temNotaEletronica(true))
    throw ERecusaLancamento(sessao_.Apelido() + QString::fromUtf8(kNotaEletronicaNoCancelamento));
  // The entries the list showed, as they are now (none taken from the
  // document another workstation passed them to).
  QList<qint64> entradas =
      TravaEntradasListadas(rede, p_.Financeiro, p_.Numero, QStringLiteral("cancele-o de novo"));
  for (const LinhaLida& l :
       LeLinhas(rede,
                QStringLiteral("select recno from recpag where cliente=:c and empresa=:e and ") +
                    CondicaoTiposFinanceiro(p_.TipoCodigo, false) +
                    CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
                    QStringLiteral(" order by recno for update"),
                {{QStringLiteral("c"), p_.Cliente}, {QStringLiteral("e"), p_.Empresa}, {QStringLiteral("d"), p_.Numero}}))
    if (const qint64 r = l.Valor("recno").toLongLong(); !entradas.contains(r)) entradas << r;
  return entradas;
}

// Whether an electronic note with its access key is stored for the document's
// fiscal number (Trava: read on the note's row held, inside the posting).
bool CancelamentoMovimento::temNotaEletronica(bool Trava) const {
  if (p_.Nf.trimmed().isEmpty()) return false;
  QString chave = ChaveNfeMovimento(sessao_.Rede(), p_.Empresa, p_.Numero, p_.Nf, Trava);
  chave.remove(QRegularExpression(QStringLiteral("[^0-9]")));
  return !chave.isEmpty();
}

bool CancelamentoMovimento::Checa() {
  bool ok = true;
  const QString& nome = sessao_.Apelido();
  const auto recusa = [&](const QString& Texto) {
    convmov::avisoConversao(nome + Texto);
    ok = false;
  };
  if (!p_.Cupom.trimmed().isEmpty())
    recusa(QStringLiteral(" não é possível cancelar esta venda pois existe número de cupom Fiscal Associado, o "
                          "cancelamento de uma venda que foi emitido cupom fiscal só pode ser feito pelo cancelamento do "
                          "cupom !!!"));
  else if (p_.Numero.trimmed().isEmpty())
    recusa(QStringLiteral(", número inexistente não pode ser cancelado !!!"));
  mantem_ = !PrefixoMantido(p_.TipoNome).Vazio();
  exclui_ = !mantem_;
  if (cancmov::ehConsignada(p_.TipoNome)) {
    if (p_.Nf.trimmed().isEmpty()) recusa(QStringLiteral(" não existe nota Fiscal emitida para ser cancelado !!!"));
    mantem_ = false;
    exclui_ = true;
    QString devolucao = p_.Destinatario;
    devolucao.remove(u'[').remove(u']');
    if (!devolucao.trimmed().isEmpty() &&
        cancmov::LeLinha(sessao_.Rede(), QStringLiteral("select recno from venda where empresa=:e and numero=:n"),
                         {{QStringLiteral("e"), p_.Empresa}, {QStringLiteral("n"), devolucao}})
            .Achou)
      recusa(cancmov::recusaDevolucaoConsignacao(p_.Destinatario));
  }
  if (temNotaEletronica(false)) recusa(QString::fromUtf8(cancmov::kNotaEletronicaNoCancelamento));
  return ok;
}

bool CancelamentoMovimento::Libera() {
  return LiberacaoSupervisor(
      sessao_.Base, QStringLiteral("Cancelamento de Movimento"), p_.DireitoCancelar, QString(), 1, clRed, 0,
      QStringLiteral("Cancelamento Número:") + p_.Numero + QStringLiteral(" Fornecedor/Cliente:") + p_.Cliente +
          QStringLiteral(" Nota Fiscal:") + p_.Nf);
}

QString CancelamentoMovimento::Legenda() const {
  // A pre-order's mark of its single sale is no note to cancel.
  if (!NfQueSegueOMovimento(p_.TipoCodigo, p_.Nf).trimmed().isEmpty())
    return QStringLiteral(" Cancelar a Nota Fiscal Número [") + p_.Nf + u']';
  return QStringLiteral(" Cancelar Movimento Número [") + p_.Numero + u']';
}

bool CancelamentoMovimento::Executa(FormaCancelamento Forma) {
  if (Forma == FormaCancelamento::Mantem && !mantem_) Forma = FormaCancelamento::Exclui;
  TZConnection* rede = sessao_.Rede();
  // The numbers are drawn inside the posting, once every refusal has passed:
  // a refused cancellation leaves its counters as they were.
  k_.clear();
  cv_.clear();
  try {
    ExecutaLancamento([&] { Forma == FormaCancelamento::Mantem ? mantem() : exclui(); }, rede);
  } catch (const EAbort&) {
    throw;
  } catch (const ERecusaLancamento& e) {
    convmov::avisoConversao(e.mensagem());
    return false;
  } catch (const std::exception& e) {
    convmov::avisoConversao(sessao_.Apelido() + QStringLiteral(", o movimento não foi cancelado, nada foi alterado: ") +
                            QString::fromUtf8(e.what()));
    return false;
  }
  if (Forma == FormaCancelamento::Mantem)
    GravaLog(AutorLogDaSessao(sessao_.Base), QStringLiteral("Cancelamento de Movimento"),
             QStringLiteral("Usuário Cancelou nota e optou por manter o movimento. [número ") + p_.Numero +
                 QStringLiteral("] [Empresa ") + p_.Empresa + QStringLiteral("] [Documento ") + p_.Nf +
                 QStringLiteral("]"));
  if (p_.TipoNome == u"Reserva") RecalculaReservado();
  return true;
}

// A number of the kind Prefixo drawn inside the posting (undone with it); none
// to be had refuses the cancellation with the reason.
QString CancelamentoMovimento::sorteiaNumero(const QString& Prefixo, const QString& Contador) const {
  QString erro;
  const QString numero =
      ProximoNumeroConexao(SorteioDaSessao(sessao_.Base), p_.Empresa, Prefixo, Contador, &erro);
  if (numero.isEmpty())
    throw ERecusaLancamento(sessao_.Apelido() + QStringLiteral(", o movimento não foi cancelado, nada foi alterado: "
                                                               "não foi possível gerar o número [") +
                            Prefixo + QStringLiteral("]: ") + erro);
  return numero;
}

// Keeping the business under K: inside the posting.
void CancelamentoMovimento::mantem() {
  using namespace cancmov;
  TZConnection* rede = sessao_.Rede();
  const QString tabCab = os() ? QStringLiteral("os") : QStringLiteral("venda");
  const QString tabDet = os() ? QStringLiteral("osdet") : QStringLiteral("vendadet");
  const QList<qint64> entradas = travaDocumento(tabCab);
  const PrefixoCancelamento pre = PrefixoMantido(p_.TipoNome);
  k_ = sorteiaNumero(pre.Prefixo, pre.Contador);
  cv_ = sorteiaNumero(QStringLiteral("CV"), QStringLiteral("Venda"));
  const ParametrosSql doc = {{QStringLiteral("e"), p_.Empresa}, {QStringLiteral("n"), p_.Numero}};
  const ParametrosSql reg = {{QStringLiteral("r"), p_.Recno}};
  const QString itensDoc = QStringLiteral("empresa=:e and numero=:n");
  const auto moveParaK = [&](const QString& Tabela) {
    ExecutaSqlLancamento(QStringLiteral("update ") + Tabela + QStringLiteral(" set numero=:k where numero=:n and empresa=:e"),
                         {{QStringLiteral("k"), k_}, {QStringLiteral("n"), p_.Numero}, {QStringLiteral("e"), p_.Empresa}},
                         rede);
  };
  // The header under K, without the note it cancels (as its entries): the
  // cancelled record keeps the note's number, its emission, its kind and its
  // protocol (a service order's also its RPS), and the note K is given later
  // writes its own (the service note's protocol and emission only where no
  // emission is set, its RPS only where none is). The cancelled record's
  // items are copied straight under CV. A pre-order's nf naming the single
  // sale made of it is no note: that mark stays with the pre-order kept under
  // K, so no second single sale is made of it.
  const QString nfDeK = NfNomeiaVendaUnica(p_.TipoCodigo, p_.Nf) ? p_.Nf : QString();
  convmov::Valores semANota = {{QStringLiteral("tipo"), p_.TipoCodigo}, {QStringLiteral("numero"), k_},
                               {QStringLiteral("nf"), nfDeK},           {QStringLiteral("emissao"), QVariant()},
                               {QStringLiteral("tiponota"), QString()}, {QStringLiteral("protocolo"), QString()}};
  if (os()) semANota.append({QStringLiteral("rps"), QString()});
  CopiaLinhas(rede, tabCab, tabCab, QStringLiteral("recno=:r"), reg, semANota);
  if (!os()) {
    CopiaLinhas(rede, tabDet, tabDet, itensDoc, doc, {{QStringLiteral("numero"), cv_}, {QStringLiteral("tipo"), QStringLiteral("C")}});
    moveParaK(tabDet);
    // The raw materials each line's sheet consumed go on with the line under K.
    for (const LinhaLida& l : LeLinhas(rede, QStringLiteral("select recno from vendadet where empresa=:e and numero=:k"),
                                       {{QStringLiteral("e"), p_.Empresa}, {QStringLiteral("k"), k_}}))
      PassaConsumoDaLinha(rede, tabDet, p_.Numero, l.Valor("recno").toLongLong(), k_, l.Valor("recno").toLongLong());
  } else {
    // The order's lines are copied under K (their rows go with the order's old
    // number): its kit's component lines name the copy of their kit line, and
    // its grid rows the copy of their line, as they named the lines they came
    // from. Left naming lines no longer there, K's kit line changed or removed
    // took none of its components along, and its grid rows fell to the first
    // line of their product.
    CopiaLinhas(rede, tabDet, tabDet, itensDoc, doc, {{QStringLiteral("tipo"), p_.TipoCodigo}, {QStringLiteral("numero"), k_}});
    LigaLinhasCopiadas(rede, tabDet, p_.Empresa, p_.Numero, k_);
    CopiaLinhas(rede, QStringLiteral("os"), QStringLiteral("venda"), QStringLiteral("recno=:r"), reg,
                {{QStringLiteral("tipo"), QStringLiteral("C")},
                 {QStringLiteral("numero"), cv_},
                 {QStringLiteral("placa"), p_.Numero}});
    CopiaLinhas(rede, QStringLiteral("osdet"), QStringLiteral("vendadet"), itensDoc, doc,
                {{QStringLiteral("tipo"), QStringLiteral("C")}, {QStringLiteral("numero"), cv_}});
  }
  moveParaK(QStringLiteral("serievn"));
  // An entry's serials (a customer return's) go on with its items under K as
  // the sold ones do, and the stock's rows name K as the document that brought
  // them: left under the old number they were on no item, so K's item went
  // without them and they stayed in stock without its goods.
  moveParaK(QStringLiteral("seriecp"));
  moveParaK(QStringLiteral("serie"));
  moveParaK(QStringLiteral("grademovimento"));
  // Its delivery, with the items to assemble, goes on with K.
  PassaEntregaAoDocumento(rede, p_.Empresa, p_.Numero, k_);
  // The entries follow K, their note number blank.
  QList<qint64> achadas;
  QStringList documentos;
  for (qint64 r : entradas) {
    const LinhaLida e = LeLinha(rede, QStringLiteral("select documento from recpag where recno=:r"), {{QStringLiteral("r"), r}});
    if (!e.Achou) continue;
    achadas << r;
    documentos << e.Texto("documento");
  }
  const QStringList nomes = DocumentosNoNovoNumero(rede, p_.Empresa, p_.Numero, k_, documentos,
                                                   [&](const QString& d) { return DocumentoRenumerado(k_, d); });
  for (qsizetype i = 0; i < achadas.size(); ++i)
    ExecutaSqlLancamento(QStringLiteral("update recpag set documento=:d,datahoraatualizado=now(),nf='' where recno=:r"),
                         {{QStringLiteral("d"), nomes[i]}, {QStringLiteral("r"), achadas[i]}}, rede);
  // And its till rows, each keeping what follows the number in it: what was
  // paid on the spot is a payment of K, which K's note states.
  ExecutaSqlLancamento(QStringLiteral("update caixa set documento=concat(:k,substring(documento,char_length(:d)+1)) "
                                      "where empresa=:e and ") +
                           CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")),
                       {{QStringLiteral("k"), k_}, {QStringLiteral("e"), p_.Empresa}, {QStringLiteral("d"), p_.Numero}},
                       rede);
  if (!os()) {
    // Its internal entries and exits (the till's for its goods of another
    // company's stock) name K.
    PassaInternosAoDocumento(rede, InternosDoDocumento(rede, p_.Empresa, p_.Numero), p_.Empresa, k_);
    // And the loyalty bonus it spent.
    PassaBonusDaVenda(rede, p_.Empresa, p_.Numero, k_);
    ExecutaSqlLancamento(QStringLiteral("update venda set tipo='C',placa=:p,numero=:cv where recno=:r"),
                         {{QStringLiteral("p"), p_.Numero}, {QStringLiteral("cv"), cv_}, {QStringLiteral("r"), p_.Recno}},
                         rede);
  } else {
    // The loyalty bonus the order spent goes on with it under K.
    PassaBonusDaVenda(rede, p_.Empresa, p_.Numero, k_, tabCab);
    ExecutaSqlLancamento(QStringLiteral("delete from os where numero=:n and empresa=:e"), doc, rede);
    ExecutaSqlLancamento(QStringLiteral("delete from osdet where numero=:n and empresa=:e"), doc, rede);
  }
}

void CancelamentoMovimento::confereEntradasDesfeitas(const QString& TabelaItens) const {
  using namespace cancmov;
  TZConnection* rede = sessao_.Rede();
  // Each stock row as the item routines move it: the line's stock company, in
  // the product's units; a customer return's line ("7") leaves, an exit's
  // comes back (as EstornaSaldoItem moves them).
  const QString sinal = QStringLiteral(
      "case when d.tipo='7' then -1 when d.tipo<>'' and locate(d.tipo,'06158PALU')>0 then 1 else 0 end");
  QMap<qint64, double> liquido;
  for (const LinhaLida& i :
       LeLinhas(rede,
                QStringLiteral("select e.recno,sum(d.qtde*if(d.qtderelacionada>0,d.qtderelacionada,1)*") + sinal +
                    QStringLiteral(") as q from ") + NomeSqlSeguro(TabelaItens) +
                    QStringLiteral(" d join estoque e on e.codigo=d.codigo and e.empresa=if(trim(coalesce("
                                   "d.empresabaixa,''))<>'',trim(d.empresabaixa),trim(d.empresa)) where "
                                   "d.numero=:n and d.empresa=:e group by e.recno"),
                {{QStringLiteral("n"), p_.Numero}, {QStringLiteral("e"), p_.Empresa}}))
    liquido[i.Valor("recno").toLongLong()] += i.Numero("q");
  // The return of an exchange goes with the document: what it brought in leaves.
  if (p_.Placa.startsWith(QLatin1String("DV")))
    for (const auto& [recno, qtde] :
         exclmov::unidadesDasEntradas(rede, QStringLiteral("vendadet"), QStringLiteral("d.numero=:n and d.empresa=:e"),
                                      {{QStringLiteral("n"), p_.Placa}, {QStringLiteral("e"), p_.Empresa}}))
      liquido[recno] -= qtde;
  // Netted on the quantity's places: a row that gets back what leaves it (the
  // sale's 0,3 back, its exchange's 0,1 and 0,2 out: -2,8e-17 in double) loses
  // nothing and is not checked.
  QList<QPair<qint64, double>> saidas;
  for (auto i = liquido.cbegin(); i != liquido.cend(); ++i)
    if (ComparaNasCasas(i.value(), 0, CasasQuantidade) < 0) saidas.append({i.key(), -i.value()});
  ConfereSaldosTravados(saidas, SaldosConferidos::Estocaveis, rede);
}

// Undoing the document: inside the posting.
void CancelamentoMovimento::exclui() {
  using namespace cancmov;
  TZConnection* rede = sessao_.Rede();
  const AutorLog autor = AutorLogDaSessao(sessao_.Base);
  const QString tabCab = os() ? QStringLiteral("os") : QStringLiteral("venda");
  const QString tabDet = os() ? QStringLiteral("osdet") : QStringLiteral("vendadet");
  const QList<qint64> entradas = travaDocumento(tabCab);
  // A consignment return registered at another workstation since the window
  // read the recipient refuses as one it read: the returns themselves, as
  // stored now (the recipient is written only when the sale's payment opens).
  if (ehConsignada(p_.TipoNome))
    if (const QStringList d = estmovdb::DevolucoesDaConsignacao(rede, p_.Empresa, p_.Numero); !d.isEmpty())
      throw ERecusaLancamento(sessao_.Apelido() + recusaDevolucaoConsignacao(u'[' + d.join(QStringLiteral("][")) + u']'));
  const ParametrosSql doc = {{QStringLiteral("e"), p_.Empresa}, {QStringLiteral("n"), p_.Numero}};
  // Nor one a delivery is scheduled for (read on its row held).
  if (const QString r = RecusaEntregaDoDocumento(rede, sessao_.Apelido(), QStringLiteral("cancelar"),
                                                          p_.Empresa, p_.Numero, true);
      !r.isEmpty())
    throw ERecusaLancamento(r);
  // An entry (a customer return) undone takes its goods back out; the serials
  // it brought in would stay in stock under a number no document holds, to be
  // sold again. As its deletion, it waits until they are taken off its items
  // (read under lock: the serial window holds the same rows).
  const auto recusaSeriais = [&](const QString& Numero) {
    throw ERecusaLancamento(sessao_.Apelido() + QStringLiteral(" será necessário apagar os seriais associados a ") +
                            Numero + QStringLiteral(" antes de cancelar o movimento !!!"));
  };
  if (p_.TipoCodigo.size() == 1 && QStringLiteral("247BF").contains(p_.TipoCodigo) &&
      LeLinha(rede, QStringLiteral("select recno from seriecp where empresa=:e and numero=:n limit 1 for update"), doc)
          .Achou)
    recusaSeriais(p_.Numero);
  // The internal exits and entries written for a sale or an exit go whole with
  // it (below): serials still launched on their items (an entry's on hand in
  // its company, an exit's taken out) would be left under a number no document
  // holds. As the deletion, the cancellation waits until they are taken off,
  // read on the lines held as the serial window holds them; before the
  // cancelled number is drawn, so the company's counter, which every till's
  // sale shares, is not held while this waits for that window.
  const QList<LinhaLida> internos =
      os() ? QList<LinhaLida>() : estmovdb::LeInternosDoDocumento(rede, p_.Empresa, p_.Numero);
  if (const QString l = exclmov::ligadoComSeriais(rede, QStringLiteral("vendadet"), internos, true); !l.isEmpty())
    recusaSeriais(l);
  // Nor one whose own NF-e was issued (read on its header locked): the
  // authority holds it, and it would be deleted with this one.
  // So with the return of an exchange, deleted with it below.
  QString comNota;
  for (const LinhaLida& l : internos)
    if (comNota.isEmpty() && exclmov::notaDoLigadoEmitida(rede, l)) comNota = l.Texto("numero");
  if (comNota.isEmpty() && p_.Placa.startsWith(QLatin1String("DV")))
    comNota = DevolucaoComNota(rede, p_.Empresa, p_.Placa);
  if (!comNota.isEmpty())
    throw ERecusaLancamento(sessao_.Apelido() +
                            QStringLiteral(" não é possível cancelar este movimento pois existe Nota Fiscal "
                                           "Eletrônica associada ao movimento vinculado [") +
                            comNota + QStringLiteral("], será necessário fazer o cancelamento da nota !!!"));
  // The goods this undoing takes back out (a customer return's own lines, the
  // return of an exchange named by the document), netted with what its exit
  // lines give back to the same rows, checked on the locked balances where
  // they may not go negative: another workstation may have sold them since.
  if (!sessao_.Config.EstoqueNegativo) confereEntradasDesfeitas(tabDet);
  cv_ = sorteiaNumero(QStringLiteral("CV"), QStringLiteral("Venda"));
  for (qint64 r : entradas) ExcluiLancamentosComRateio(rede, QStringLiteral("recno=:r"), {{QStringLiteral("r"), r}});
  ExecutaSqlLancamento(QStringLiteral("delete from caixa where empresa=:e and ") +
                           CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")),
                       {{QStringLiteral("e"), p_.Empresa}, {QStringLiteral("d"), p_.Numero}}, rede);
  // The return of an exchange goes with its stock and its till row.
  if (p_.Placa.startsWith(QLatin1String("DV"))) ExcluiDevolucaoDaVenda(rede, p_.Placa, p_.Empresa, p_.Numero, autor);
  EstornaSaldoItem(tabDet, p_.Numero, p_.Empresa, -1);
  EstornaSeriaisVenda(p_.Empresa, QString(), QString(), tabDet, p_.Numero);
  // Undone, it leaves its number: what its note kept beside it goes, never to
  // be read by a later movement of that number.
  ExcluiDadosDaNotaDoMovimento(rede, tabCab, p_.Empresa, p_.Numero);
  if (!os()) {
    // The loyalty bonus the sale spent goes back to its customer.
    DevolveBonusDaVenda(rede, p_.Empresa, p_.Numero);
    ExecutaSqlLancamento(QStringLiteral("update venda set numero=:cv,tipo='C',placa=:n where recno=:r"),
                         {{QStringLiteral("cv"), cv_}, {QStringLiteral("n"), p_.Numero}, {QStringLiteral("r"), p_.Recno}},
                         rede);
    ExecutaSqlLancamento(QStringLiteral("update vendadet set numero=:cv,tipo='C' where numero=:n and empresa=:e"),
                         {{QStringLiteral("cv"), cv_}, {QStringLiteral("n"), p_.Numero}, {QStringLiteral("e"), p_.Empresa}},
                         rede);
    // The internal exits and entries written for it, in whichever company
    // (the till's exit of another company's stock is that company's): a
    // number is each company's own, so another company's document of the same
    // number keeps its own. An entry among them (a transfer's, paired with
    // this exit) takes its goods back out of its company: checked on the
    // locked balances where they may not go negative, as they may have been
    // sold there since.
    if (!sessao_.Config.EstoqueNegativo) {
      QList<QPair<qint64, double>> saidas;
      for (const LinhaLida& l : internos)
        saidas += exclmov::unidadesDasEntradas(rede, QStringLiteral("vendadet"),
                                               QStringLiteral("d.numero=:n and d.empresa=:e"),
                                               {{QStringLiteral("n"), l.Valor("numero")},
                                                {QStringLiteral("e"), l.Valor("empresa")}});
      ConfereSaldosTravados(saidas, SaldosConferidos::Estocaveis, rede);
    }
    for (const LinhaLida& l : internos) {
      for (const LinhaLida& i :
           LeLinhas(rede, QStringLiteral("select recno from vendadet where numero=:n and empresa=:e order by recno"),
                    {{QStringLiteral("n"), l.Valor("numero")}, {QStringLiteral("e"), l.Valor("empresa")}}))
        exclmov::excluiItemDoMovimento(rede, QStringLiteral("vendadet"), i.Valor("recno").toLongLong(), QString(), autor);
      ExcluiDadosDaNotaDoMovimento(rede, QStringLiteral("venda"), l.Texto("empresa"), l.Texto("numero"));
      ExecutaSqlLancamento(QStringLiteral("delete from venda where recno=:r"), {{QStringLiteral("r"), l.Valor("recno")}},
                           rede);
    }
  } else {
    // The loyalty bonus the order spent goes back to its customer.
    DevolveBonusDaVenda(rede, p_.Empresa, p_.Numero, tabCab);
    CopiaLinhas(rede, QStringLiteral("os"), QStringLiteral("venda"), QStringLiteral("recno=:r"),
                {{QStringLiteral("r"), p_.Recno}},
                {{QStringLiteral("tipo"), QStringLiteral("C")},
                 {QStringLiteral("numero"), cv_},
                 {QStringLiteral("placa"), p_.Numero}});
    CopiaLinhas(rede, QStringLiteral("osdet"), QStringLiteral("vendadet"), QStringLiteral("empresa=:e and numero=:n"), doc,
                {{QStringLiteral("tipo"), QStringLiteral("C")}, {QStringLiteral("numero"), cv_}});
    ExecutaSqlLancamento(QStringLiteral("delete from os where numero=:n and empresa=:e"), doc, rede);
    ExecutaSqlLancamento(QStringLiteral("delete from osdet where numero=:n and empresa=:e"), doc, rede);
  }
}
