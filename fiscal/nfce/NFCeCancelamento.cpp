#include "fiscal/nfce/NFCeCancelamento.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "fiscal/nfce/NFCeMenuGeralRegras.h"

#include <QRegularExpression>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/nfce/CxGeralNotaFiscalRegras.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeServicos.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfcetela {

namespace {

using sqltexto::q;

// What the cancellation works in: the flow's shared database, and of the flow's
// session the user its messages name, the draw of new numbers and the author of
// its log rows.
struct Via {
  TZConnection* Rede;
  QString Apelido;
  SorteioNumero Sorteio;
  AutorLog Autor;
};

Via viaDoFluxo(const FluxoNFCe& f) {
  const SessaoCaixa s = f.Sessao();
  Via v{f.Rede(), s.Apelido(), SorteioDaSessao(s), AutorLogDaSessao(s)};
  v.Sorteio.Conexao = v.Rede;
  v.Autor.Rede = v.Rede;
  return v;
}

// Runs a statement of the movement step; inside the posting a failure raises.
void executa(const Via& v, const QString& sql) {
  if (!ExecutaSql(sql, v.Rede, false)) throw EKvErro(QStringLiteral("falha ao gravar: ") + sql.left(60));
}

// A new number of a kind; the draw failing stops the posting.
QString numeroNovo(const Via& v, const QString& empresa, const QString& tipo, const QString& tabela) {
  QString erro;
  const QString n = ProximoNumero(v.Sorteio, empresa, tipo, tabela, &erro);
  if (n.isEmpty()) throw EKvErro(QStringLiteral("não foi possível gerar um número do tipo ") + tipo + QStringLiteral(": ") + erro);
  return n;
}

// Copies the rows of Origem chosen by Onde into Destino (see kvschema::SqlCopiaLinhas).
void copia(const Via& v, const QString& origem, const QString& destino, const QString& onde,
           const QList<std::pair<QString, QString>>& troca) {
  executa(v, kvschema::SqlCopiaLinhas(v.Rede, origem, destino, onde, troca));
}

struct Linha {
  QString Recno, Autorizacao, Danfe, Xml, NotaFiscal;
};

// The register row the cancellation works on: the one chosen in a list when
// given, else the row of the movement's note (not an earlier one the authority
// rejected, with no protocol to cancel).
Linha linhaRegistro(TZConnection* rede, const QString& empresa, const QString& numero, const QString& recno) {
  ParametrosSql chave{{QStringLiteral("n"), numero}, {QStringLiteral("e"), empresa}};
  if (!recno.isEmpty()) chave.append({QStringLiteral("r"), recno});
  const QStringList l =
      nfce::PrimeiraLinhaSelect(rede,
                                QStringLiteral("select recno,autorizacao,danfe,xmlx,notafiscal from danfe where "
                                               "numero=:n and empresa=:e and tiponfcnfe='NFC'") +
                                    (recno.isEmpty() ? QString() : QStringLiteral(" and recno=:r")) +
                                    nfce::OrdemDasNotasDoMovimento() + QStringLiteral(" limit 1"),
                                chave)
          .Textos;
  return {l.value(0), l.value(1), l.value(2), l.value(3), l.value(4)};
}

// Reverses the movement: receivables and cash entries gone, stock given back,
// the record a cancelled movement under a "CV" number. Returns that number.
QString reverte(const Via& v, const PedidoCancelamento& p, const QString& tabela) {
  const QString numero = p.Numero.isEmpty() ? QStringLiteral("INDEFINIDO") : p.Numero;
  const QString emp = QStringLiteral(" and empresa=") + q(p.Empresa);
  // Only this movement's own entries: 123 reaches neither 1234's nor 123X's.
  const ParametrosSql doc{{QStringLiteral("d"), numero}, {QStringLiteral("e"), p.Empresa}};
  const QString proprias = CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("d"));
  ExcluiLancamentosComRateio(v.Rede, proprias + QStringLiteral(" and empresa=:e"), doc);
  ExecutaSqlLancamento(QStringLiteral("delete from caixa where ") + proprias + QStringLiteral(" and empresa=:e"), doc,
                       v.Rede);
  for (const QString& r : kvschema::Coluna(
           v.Rede, QStringLiteral("select recno from %1det where numero=%2%3").arg(tabela, q(numero), emp)))
    EstornaItemVendido(tabela + QStringLiteral("det"), r);
  // Undone, it leaves its number: what its note kept beside it goes with it.
  ExcluiDadosDaNotaDoMovimento(v.Rede, tabela, p.Empresa, numero);
  if (tabela == u"os") {
    // The loyalty bonus the order spent, back to its customer.
    DevolveBonusDaVenda(v.Rede, p.Empresa, numero, tabela);
    // Its cancelled copy goes among the sales: the number is one no sale holds.
    const QString cv = numeroNovo(v, p.Empresa, QStringLiteral("CV"), QStringLiteral("Venda"));
    const QString onde = QStringLiteral("numero=") + q(numero) + emp;
    copia(v, QStringLiteral("os"), QStringLiteral("venda"), onde,
          {{QStringLiteral("numero"), q(cv)}, {QStringLiteral("tipo"), QStringLiteral("'C'")}});
    copia(v, QStringLiteral("osdet"), QStringLiteral("vendadet"), onde,
          {{QStringLiteral("numero"), q(cv)}, {QStringLiteral("tipo"), QStringLiteral("'C'")}});
    executa(v, QStringLiteral("delete from grademovimento where numero=") + q(numero) + emp);
    executa(v, QStringLiteral("delete from os where ") + onde);
    executa(v, QStringLiteral("delete from osdet where ") + onde);
    return cv;
  }
  // The internal entries and exits the till wrote for the sale's goods of
  // another company's stock go too, each company's stock given back.
  ExcluiInternosDoDocumento(v.Rede, InternosDoDocumento(v.Rede, p.Empresa, numero));
  // And the return of the goods the customer gave back in it, with its stock.
  ExcluiTrocaDaVenda(v.Rede, p.Empresa, numero, v.Autor);
  // And the loyalty bonus it spent, back to its customer.
  DevolveBonusDaVenda(v.Rede, p.Empresa, numero);
  const QString cv = numeroNovo(v, p.Empresa, QStringLiteral("CV"), QStringLiteral("Venda"));
  executa(v,
          QStringLiteral("update venda set placa=%1,numero=%2,tipo='C' where numero=%1%3").arg(q(numero), q(cv), emp));
  executa(v, QStringLiteral("update vendadet set numero=%2,tipo='C' where numero=%1%3").arg(q(numero), q(cv), emp));
  executa(v, QStringLiteral("delete from grademovimento where numero=") + q(numero) + emp);
  // An entry's serials (a model 55 note of a customer return, of a purchase)
  // leave the stock with its goods, as the NF-e's cancellation takes them.
  PassaSeriaisDaEntradaAoCancelado(v.Rede, p.Empresa, numero, cv);
  return cv;
}

// Whether the movement's header, not yet a cancelled movement, and its note's
// row are still under the movement's number, read under lock in the posting.
bool movimentoAindaNoNumero(const Via& v, const PedidoCancelamento& p, const QString& tabela) {
  const ParametrosSql chave{{QStringLiteral("n"), p.Numero}, {QStringLiteral("e"), p.Empresa}};
  TZQuery trava(v.Rede);
  if (!AbreConsultaParametros(
          &trava, v.Rede,
          QStringLiteral("select recno from %1 where numero=:n and empresa=:e and coalesce(tipo,'')<>'C' for update")
              .arg(tabela),
          chave) ||
      trava.IsEmpty())
    return false;
  return AbreConsultaParametros(&trava, v.Rede,
                                QStringLiteral("select recno from danfe where numero=:n and empresa=:e and "
                                               "tiponfcnfe='NFC' for update"),
                                chave) &&
         !trava.IsEmpty();
}

// Moves the receivables of the old number to the new one, and its till rows:
// what was paid on the spot is a payment of the kept movement, which its new
// note states.
void moveRecebiveis(const Via& v, const PedidoCancelamento& p, const QString& novo) {
  const QString sufixo =
      ExpressaoSufixoDaEntradaEm(QStringLiteral("Documento"), QStringLiteral("locate('-F',Documento)"));
  const QString proprias = CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("d")) +
                           QStringLiteral(" and empresa=:e");
  const ParametrosSql valores{
      {QStringLiteral("novo"), novo}, {QStringLiteral("d"), p.Numero}, {QStringLiteral("e"), p.Empresa}};
  ExecutaSqlLancamento(QStringLiteral("update recpag set Documento=") +
                           ExpressaoDocumentoNoNovoNumero(QStringLiteral("Documento"), QStringLiteral(":d"),
                                                          QStringLiteral(":novo"),
                                                          QStringLiteral("concat(:novo,") + sufixo + u')') +
                           QStringLiteral(",DataHoraAtualizado=now(),NF='' where ") + proprias,
                       valores, v.Rede);
  // A till row keeps whatever follows the number in it, as it was written.
  ExecutaSqlLancamento(
      QStringLiteral("update caixa set Documento=concat(:novo,substring(Documento,char_length(:d)+1)) where ") +
          proprias,
      valores, v.Rede);
}

// Keeps the movement for a new NFC-e: a copy under a new number of its kind,
// without a note; the record itself becomes a cancelled movement. Returns the
// cancelled movement's number.
QString mantem(const Via& v, const PedidoCancelamento& p, const QString& tabela) {
  const QString emp = QStringLiteral(" and empresa=") + q(p.Empresa);
  const QString velho = QStringLiteral("numero=") + q(p.Numero) + emp;
  if (tabela == u"os") {
    const QString novo = numeroNovo(v, p.Empresa, QStringLiteral("OS"), QStringLiteral("os"));
    copia(v, QStringLiteral("os"), QStringLiteral("os"), velho, {{QStringLiteral("numero"), q(novo)}});
    copia(v, QStringLiteral("osdet"), QStringLiteral("osdet"), velho, {{QStringLiteral("numero"), q(novo)}});
    // Its kit components and grid rows name the kept order's copies of their lines.
    LigaLinhasCopiadas(v.Rede, QStringLiteral("osdet"), p.Empresa, p.Numero, novo);
    executa(v, QStringLiteral("update os set NF='' where numero=") + q(novo) + emp);
    moveRecebiveis(v, p, novo);
    // The loyalty bonus it spent goes on with the kept order.
    PassaBonusDaVenda(v.Rede, p.Empresa, p.Numero, novo, tabela);
    const QString cv = numeroNovo(v, p.Empresa, QStringLiteral("CV"), QStringLiteral("Venda"));
    copia(v, QStringLiteral("os"), QStringLiteral("venda"), velho,
          {{QStringLiteral("numero"), q(cv)}, {QStringLiteral("tipo"), QStringLiteral("'C'")}});
    copia(v, QStringLiteral("osdet"), QStringLiteral("vendadet"), velho,
          {{QStringLiteral("numero"), q(cv)}, {QStringLiteral("tipo"), QStringLiteral("'C'")}});
    // Its grid rows and sold serials go on with the kept order, as a kept
    // sale's do: under the cancelled record (or the deleted order's number)
    // they were on no item of the order, and its later deletion or
    // cancellation left its grid exits and gave its serials back to no stock.
    for (const char* t : {"grademovimento", "serievn"})
      executa(v, QStringLiteral("update %1 set numero=%2 where ").arg(QLatin1String(t), q(novo)) + velho);
    PassaEntregaAoDocumento(v.Rede, p.Empresa, p.Numero, novo);
    executa(v, QStringLiteral("delete from os where ") + velho);
    executa(v, QStringLiteral("delete from osdet where ") + velho);
    return cv;
  }
  const QString novo = numeroNovo(v, p.Empresa, p.Numero.left(2).toUpper(), QStringLiteral("Venda"));
  copia(v, QStringLiteral("venda"), QStringLiteral("venda"), velho, {{QStringLiteral("numero"), q(novo)}});
  // Each line keeps its own kind, as a kept order's do: a line removed from the
  // sale (R) or given back in an exchange stays so, and is neither billed by the
  // new note nor given back to stock by a later reversal.
  copia(v, QStringLiteral("vendadet"), QStringLiteral("vendadet"), velho, {{QStringLiteral("numero"), q(novo)}});
  // Its kit components and grid rows name the kept sale's copies of their
  // lines, not the lines the cancelled record keeps.
  LigaLinhasCopiadas(v.Rede, QStringLiteral("vendadet"), p.Empresa, p.Numero, novo);
  executa(v, QStringLiteral("update venda set NF='',emissao=null,tiponota='' where Numero=") + q(novo) + emp);
  moveRecebiveis(v, p, novo);
  // The loyalty bonus it spent goes on with the kept sale.
  PassaBonusDaVenda(v.Rede, p.Empresa, p.Numero, novo);
  const QString cv = numeroNovo(v, p.Empresa, QStringLiteral("CV"), QStringLiteral("Venda"));
  executa(
      v, QStringLiteral("update venda set Numero=%2,placa=%1,tipo='C' where numero=%1%3").arg(q(p.Numero), q(cv), emp));
  executa(v, QStringLiteral("update vendadet set Tipo='C',Numero=%2 where numero=%1%3").arg(q(p.Numero), q(cv), emp));
  // Its grid rows and serials go on with the kept business: an entry's (a
  // customer return's, a purchase's) as well, the stock's rows of them naming
  // the kept number as the document that brought them, as the NF-e's
  // cancellation moves them.
  for (const char* t : {"grademovimento", "serievn", "seriecp", "serie"})
    executa(v, QStringLiteral("update %1 set numero=%2 where ").arg(QLatin1String(t), q(novo)) + velho);
  // Its delivery, with the items to assemble, goes on with the kept sale.
  PassaEntregaAoDocumento(v.Rede, p.Empresa, p.Numero, novo);
  // Its internal entries and exits name the kept sale.
  PassaInternosAoDocumento(v.Rede, InternosDoDocumento(v.Rede, p.Empresa, p.Numero), p.Empresa, novo);
  return cv;
}

}  // namespace

bool MotivoCurto(const QString& motivo) { return motivo.size() < 15; }

QString ContadorCaracteres(const QString& motivo) {
  const QString n = QString::number(motivo.size());
  return motivo.size() > 14
             ? QStringLiteral("Caracteres digitados: ") + n + QStringLiteral(", mínimo obrigatório já foi atingindo")
             : QStringLiteral("Caracteres digitados: ") + n +
                   QStringLiteral(", Não atingiu o mínimo obrigatório de 15");
}

bool PrefixoRecebeNovoNumero(const QString& numero) {
  static const QStringList tipos = QStringLiteral("VN,DF,SI,EI,CP,PD,CC,FR,TR,DV").split(u',');
  return numero.size() >= 2 && tipos.contains(numero.left(2).toUpper());
}

QString ProtocoloDoXml(const QString& xml) {
  return nfcemenu::ExtraiEntreTags(xml, QStringLiteral("<nProt>"), QStringLiteral("</nProt>"));
}

QString XmlComCancelamento(const QString& xml, const QString& procEvento) {
  QString x = xml;
  return x.replace(QLatin1String("</protNFe></nfeProc>"),
                   QStringLiteral("</protNFe>") + procEvento + QStringLiteral("</nfeProc>"));
}

// The reason a query gave, its first line alone (the rest is the authority's raw
// answer), to go inside a sentence.
static QString motivoDaConsulta(const QString& erro) {
  QString m = erro.trimmed().section(u'\n', 0, 0).trimmed();
  while (m.endsWith(u'.')) m.chop(1);
  return m.isEmpty() ? QStringLiteral("a Sefaz não respondeu") : m;
}

QString CancelamentoRegistradoNaSefaz(TKvNFe& nfe, const QString& chave, QString& erro) {
  TNFeConsulta& c = *nfe.WebServices().Consulta;
  try {
    c.Limpar();
    c.SetNFeChave(chave);
    if (!c.ExecutarChamada()) {
      erro = motivoDaConsulta(c.Mensagem);
      return QString();
    }
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    erro = motivoDaConsulta(QString::fromUtf8(e.what()));
    return QString();
  }
  for (int i = 0; c.procEventoNFe && i < c.procEventoNFe->Count(); ++i) {
    const TRetEventoNFe* e = c.procEventoNFe->Items(i);
    if (e->InfEvento.tpEvento != teCancelamento || e->XML.trimmed().isEmpty()) continue;
    for (int k = 0; k < e->retEvento.Count(); ++k)
      if (TKvNFe::CstatCancelada(e->retEvento.Items(k)->RetInfEvento.cStat)) return e->XML;
  }
  erro = QStringLiteral("a consulta da chave ") + chave + QStringLiteral(" não trouxe o evento de cancelamento");
  return QString();
}


QString NotaFiscalACancelar(TZConnection* rede, const QString& empresa, const QString& numero, const QString& recno) {
  return linhaRegistro(rede, empresa, numero, recno).NotaFiscal;
}

ResultadoCancelamento CancelarNotaFiscalNFCe(FluxoNFCe& f, const PedidoCancelamento& p) {
  // The movement's table as the screen loads it: a DAV and a service order
  // live in "os".
  const QString tabela = cxnotafiscal::TabelaDoMovimento(p.Numero.trimmed().toUpper());
  const TColor corAviso = p.Menu ? clBlue : clYellow;
  const Via v = viaDoFluxo(f);
  const Linha reg = linhaRegistro(v.Rede, p.Empresa, p.Numero, p.Recno);
  if (reg.Recno.isEmpty()) {
    AvisaNFCe(f, v.Apelido + QStringLiteral(", não foi encontrado um danfe para o movimento [") + p.Numero + u']',
              QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    return ResultadoCancelamento::Recusado;
  }
  // A row whose movement is already a cancelled one (a denied note's, which
  // reads "Denegada" again under the cancelled movement's number) has nothing
  // left to cancel: the movement would be reversed a second time.
  if (nfce::PrimeiraLinhaSelect(
          v.Rede, QStringLiteral("select tipo from %1 where numero=:n and empresa=:e limit 1").arg(tabela),
          {{QStringLiteral("n"), p.Numero}, {QStringLiteral("e"), p.Empresa}})
          .Texto(0)
          .trimmed() == u"C") {
    AvisaNFCe(f,
              v.Apelido + QStringLiteral(", o movimento [") + p.Numero + QStringLiteral("] da nota fiscal [") +
                  reg.NotaFiscal + QStringLiteral("] já é um movimento cancelado: não há o que cancelar."),
              QStringLiteral("Cancelamento"), QStringLiteral("OK"), clRed);
    return ResultadoCancelamento::Recusado;
  }
  // A kept sale needs a kind that gives it a new number: refused before the
  // event. A DAV, made by the fiscal point of sale, takes none either.
  if (!p.Apagar && (tabela == u"venda" || p.Numero.trimmed().toUpper().startsWith(QLatin1String("DAV"))) &&
      !PrefixoRecebeNovoNumero(p.Numero)) {
    AvisaNFCe(f,
              v.Apelido + QStringLiteral(", o movimento [") + p.Numero +
                  QStringLiteral("] não é de um tipo que recebe novo número, não é possível mantê-lo para reemitir a "
                                 "nota. Escolha \"Não manter a venda\"."),
              QStringLiteral("Cancelamento"), QStringLiteral("OK"), clRed);
    return ResultadoCancelamento::Recusado;
  }

  // A sale not kept goes with its internal documents and its exchange's
  // return: one holding an NF-e of its own is not deleted with it.
  if (p.Apagar && tabela == u"venda")
    if (const QString r = RecusaNotaDosLigadosDaVenda(v.Rede, p.Empresa, p.Numero, v.Apelido, true); !r.isEmpty()) {
      AvisaNFCe(f, r, QStringLiteral("Cancelamento"), QStringLiteral("OK"), clRed);
      return ResultadoCancelamento::Recusado;
    }

  // Nor one a delivery is scheduled for: its goods would go back to stock
  // while the driver still has them to deliver.
  if (p.Apagar)
    if (const QString r = RecusaEntregaDoDocumento(v.Rede, v.Apelido, QStringLiteral("cancelar"), p.Empresa, p.Numero,
                                                   false);
        !r.isEmpty()) {
      AvisaNFCe(f, r, QStringLiteral("Cancelamento"), QStringLiteral("OK"), clRed);
      return ResultadoCancelamento::Recusado;
    }

  // A row already cancelled whose movement step failed goes straight to it.
  if (reg.Autorizacao != u"Cancelada") {
    const bool denegada = reg.Autorizacao == u"Denegada";
    // The menu logs the user's choice for the movement, accepted or not, and
    // for a denied note too (it needs no event).
    const auto logaEscolha = [&] {
      if (p.Menu)
        GravaLog(v.Autor, QStringLiteral("NFC"),
                 (p.Manter ? QStringLiteral("Usuário Cancelou nota e optou por manter o movimento. [número ")
                           : QStringLiteral("Usuário Cancelou nota e optou por excluir o movimento. [número ")) +
                     p.Numero + QStringLiteral("] [Empresa ") + p.Empresa + QStringLiteral("] ") +
                     QStringLiteral("[NF ") + reg.NotaFiscal + u']');
    };
    QString cancelado;
    if (denegada) {
      logaEscolha();
    } else {
      if (MotivoCurto(p.Motivo)) {
        AvisaNFCe(f, QStringLiteral("Preencha pelo menos 15 caracteres no motivo do cancelamento!"),
                  QStringLiteral("Cancelamento"), QStringLiteral("OK"), corAviso);
        return ResultadoCancelamento::Recusado;
      }
      TKvNFe& nfe = KvNFCe();
      TRetInfEvento ret;
      // The component back on the NFC-e whatever happens below.
      struct VoltaNFCe {
        TKvNFe& nfe;
        ~VoltaNFCe() { nfe.Configuracoes()->Geral()->SetModeloDF(moNFCe); }
      } volta{nfe};
      try {
        PreparaNFCe(p.Empresa, p.Numero);
        nfe.NotasFiscais().Clear();
        nfe.NotasFiscais().LoadFromString(reg.Xml);
        // The screen cancels a note of model 55 of its register (an NF-e issued in
        // contingency) at the NF-e's services, in the current layout; the menu's
        // copy always as an NFC-e.
        if (!p.Menu && nfe.NotasFiscais().Count() > 0 && nfe.NotasFiscais().Items(0)->NFe.ide.mod == 55) {
          nfe.Configuracoes()->Geral()->SetModeloDF(moNFe);
          nfe.Configuracoes()->Geral()->VersaoDF = ve400;
        }
        // Without the company's certificate no call can succeed: said as such,
        // not as a failed status call.
        if (!nfe.Configuracoes()->Certificados()->Definido())
          throw EKvErro(nfce::AvisoSemCertificado(v.Apelido, p.Empresa));
        TNFeStatusServico& st = *nfe.WebServices().StatusServico;
        if (!st.ExecutarChamada()) throw EKvErro(st.Mensagem);
        nfe.EventoNFe.Evento.Clear();
        nfe.EventoNFe.idLote = reg.Recno.toLongLong();
        TInfEvento& e = nfe.EventoNFe.Evento.New()->InfEvento;
        e.chNFe = reg.Danfe.left(44);
        e.CNPJ = SoNumeros(e.chNFe.mid(6, 14));
        e.dhEvento = TextoParaDataHora(AgoraNFCe()) - 3.0 / (24 * 60);
        e.tpEvento = teCancelamento;
        e.nSeqEvento = 1;
        e.detEvento.nProt = ProtocoloDoXml(reg.Xml);
        e.cOrgaoInformado = e.chNFe.left(2).toInt();
        e.tpAmb = nfe.Configuracoes()->WebServices()->Ambiente;
        e.detEvento.xJust = p.Motivo;
        nfe.EnviarEvento(reg.Recno.toLongLong());
        f.Respostas = nfe.WebServices().EnvEvento->RetornoServico;
        ret = nfe.EventoNFe.Evento.Items(0)->RetInfEvento;
      } catch (const EAbort&) {
        throw;
      } catch (const std::exception& e) {
        AvisaNFCe(f, QString::fromUtf8(e.what()), QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
        return ResultadoCancelamento::Rejeitado;
      }
      // Registered (135), or registered out of time (155): cancelled either way.
      const bool aceito = TKvNFe::CstatCancelada(ret.cStat);
      // The cancellation already registered there (573: the answer to an
      // earlier request never came back): the note is cancelled at the
      // authority and only the movement is left, as the user chose it; every
      // new request would get the same refusal.
      const bool jaRegistrado = ret.cStat == 573;
      const QString sufixo =
          (ret.cStat == 578 || ret.cStat == 579) ? QStringLiteral(". Ajuste a data/hora do sistema.") : QString();
      AvisaNFCe(f, ret.xMotivo + sufixo, QStringLiteral("Cancelamento"), QStringLiteral("OK"),
                p.Menu ? clBlue : (aceito ? clGreen : clRed));
      logaEscolha();
      // The event the lost answer held, asked of the authority by the key: the
      // row is cancelled with it, or not at all (a row "Cancelada" goes straight
      // to the movement next time, and its cancellation would never be kept).
      QString evento, erro;
      if (jaRegistrado) evento = CancelamentoRegistradoNaSefaz(nfe, reg.Danfe.left(44), erro);
      if (jaRegistrado && evento.isEmpty()) {
        AvisaNFCe(f,
                  v.Apelido + QStringLiteral(", a nota fiscal [") + reg.NotaFiscal +
                      QStringLiteral("] está cancelada na Sefaz, mas o XML do cancelamento não pôde ser obtido: ") +
                      erro +
                      QStringLiteral(". Nada foi alterado: cancele a nota novamente para buscá-lo e concluir o "
                                     "movimento."),
                  QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
        return ResultadoCancelamento::Rejeitado;
      }
      if (jaRegistrado) {
        AvisaNFCe(f,
                  v.Apelido + QStringLiteral(", a nota fiscal [") + reg.NotaFiscal +
                      QStringLiteral("] já está cancelada na Sefaz: o cancelamento do movimento [") + p.Numero +
                      QStringLiteral("] será concluído."),
                  QStringLiteral("Cancelamento"), QStringLiteral("OK"), p.Menu ? clBlue : clYellow);
      } else if (!aceito) {
        AvisaNFCe(f, v.Apelido + QStringLiteral(", não foi possível cancelar : ") + ret.xMotivo,
                  QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
        return ResultadoCancelamento::Rejeitado;
      }
      cancelado = XmlComCancelamento(reg.Xml, aceito ? ret.XML : evento);
    }
    // The authority's answer is kept first, by itself: whatever happens to the
    // movement, the row tells the note is cancelled.
    const QString xml =
        cancelado.isEmpty() ? QString() : QStringLiteral("xmlx_cancelado=") + q(cancelado) + u',';
    if (!ExecutaSql(QStringLiteral("update danfe set ") + xml + QStringLiteral("autorizacao='Cancelada' where recno=") +
                        q(reg.Recno),
                    v.Rede))
      return ResultadoCancelamento::FalhaMovimento;
  }

  QString cv, ligadoComNota;
  bool jaFeito = false, comEntrega = false;
  try {
    ExecutaLancamento(
        [&] {
          // Another workstation cancelling the same note may have changed the
          // movement meanwhile: the movement and its note's row, read under
          // lock, must still be there under this number.
          if (!movimentoAindaNoNumero(v, p, tabela)) {
            jaFeito = true;
            return;
          }
          // The documents the reversal takes along, on their rows locked here:
          // checked before the event, but another workstation may have issued
          // one of their NF-e while the authority answered. Nothing is done
          // then; the note is cancelled and the movement waits.
          if (p.Apagar && tabela == u"venda") {
            ligadoComNota = LigadoDaVendaComNota(v.Rede, p.Empresa, p.Numero);
            if (!ligadoComNota.isEmpty()) return;
          }
          // So with a delivery another workstation scheduled meanwhile.
          if (p.Apagar) {
            comEntrega =
                !RecusaEntregaDoDocumento(v.Rede, v.Apelido, QStringLiteral("cancelar"), p.Empresa, p.Numero, true)
                     .isEmpty();
            if (comEntrega) return;
          }
          cv = p.Apagar ? reverte(v, p, tabela) : mantem(v, p, tabela);
          const bool denegada = p.ManterDenegada && reg.Autorizacao == u"Denegada";
          // Every row of the movement follows it; only the note cancelled (its
          // row, or a row copying it: its key) takes the state. Another of its
          // notes, of another key, is not cancelled at the authority and keeps
          // its state: authorised, or still in contingency or pending and to be
          // sent by the re-send.
          ExecutaSqlLancamento(
              QStringLiteral("update danfe set numero=:cv,autorizacao=case when %1 then :estado else autorizacao end "
                             "where numero=:n and empresa=:e and tiponfcnfe='NFC'")
                  .arg(nfce::RegistrosDaNota()),
              {{QStringLiteral("cv"), cv},
               {QStringLiteral("r"), reg.Recno},
               {QStringLiteral("k"), reg.Danfe},
               {QStringLiteral("estado"), denegada ? QStringLiteral("Denegada") : QStringLiteral("Cancelada")},
               {QStringLiteral("n"), p.Numero},
               {QStringLiteral("e"), p.Empresa}},
              v.Rede);
        },
        v.Rede);
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    const QString texto = v.Apelido + QStringLiteral(", a nota foi cancelada, mas o movimento [") + p.Numero +
                          QStringLiteral("] não foi alterado: ") + QString::fromUtf8(e.what()) +
                          QStringLiteral(". Cancele a nota novamente para concluir o movimento.");
    GravaLog(v.Autor, QStringLiteral("NFC"), texto);
    AvisaNFCe(f, texto, QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    return ResultadoCancelamento::FalhaMovimento;
  }
  if (comEntrega) {
    const QString texto =
        v.Apelido + QStringLiteral(", a nota fiscal [") + reg.NotaFiscal + QStringLiteral("] foi cancelada, mas o movimento [") +
        p.Numero +
        QStringLiteral("] não foi estornado: existe entrega associada, agendada em outra estação. Exclua primeiro a "
                       "entrega, ou mantenha o movimento, e cancele a nota novamente para concluir o movimento.");
    GravaLog(v.Autor, QStringLiteral("NFC"), texto);
    AvisaNFCe(f, texto, QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    return ResultadoCancelamento::FalhaMovimento;
  }
  if (!ligadoComNota.isEmpty()) {
    const QString texto =
        v.Apelido + QStringLiteral(", a nota fiscal [") + reg.NotaFiscal + QStringLiteral("] foi cancelada, mas o movimento [") +
        p.Numero +
        QStringLiteral("] não foi estornado: existe Nota Fiscal Eletrônica associada ao movimento vinculado [") +
        ligadoComNota +
        QStringLiteral("], emitida em outra estação. Cancele primeiro a nota dele, ou mantenha o movimento, e cancele "
                       "a nota novamente para concluir o movimento.");
    GravaLog(v.Autor, QStringLiteral("NFC"), texto);
    AvisaNFCe(f, texto, QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    return ResultadoCancelamento::FalhaMovimento;
  }
  if (jaFeito) {
    AvisaNFCe(f,
              v.Apelido + QStringLiteral(", a nota fiscal [") + reg.NotaFiscal + QStringLiteral("] do movimento [") +
                  p.Numero +
                  QStringLiteral("] já foi cancelada em outra estação, que também concluiu o movimento: nada foi "
                                 "alterado aqui."),
              QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    return ResultadoCancelamento::JaCancelado;
  }
  if (p.Menu)
    GravaLog(v.Autor, QStringLiteral("NFC"), QStringLiteral("cancelada nota fiscal de número ") + reg.NotaFiscal);
  AvisaNFCe(f, QStringLiteral("Cancelamento de nota fiscal realizada com sucesso !!!"), QStringLiteral("Atenção"),
            QStringLiteral("ERRO"), clGreen);
  return ResultadoCancelamento::Cancelado;
}

}  // namespace nfcetela
