/*
 * Keeps the table danfemanifesto, the NF-e the authority distributes to each company, and serves
 * it to the screen and to the purchase entry. ListarXmlDestinatario runs rounds of
 * ConsultarDistribuicaoDFe from the highest stored nsu, and each answer is posted note by note by
 * gravaDistribuicao. The lists read the rows back as LinhaManifesto, EnviarManifestacao sends the
 * company's event about one of them, and ArquivoParaCompra turns a stored XML into a file. The
 * component is shared state: it holds the last answer until the next call. The mark
 * manifdestconfirmacao ties the steps together, since a "D" survives later distributions and
 * closes the purchase entry.
 */
#include "fiscal/nfe/NfeManifesto.h"
#include "platform/KvGravaArquivo.h"

#include <QDir>
#include <QFile>
#include <functional>

#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprArqRegras.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeConfiguracoes.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/dfe/dfeRetDistDFeInt.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfe/NfeEntradaXml.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "fiscal/pcnConversao.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"

namespace nfemanifesto {

namespace {

namespace msql = nfetela::sql;

void avisoManifesto(const QString& texto, const QString& tipo = QStringLiteral("OK")) {
  MostraMensagem(texto, tipo == u"?" ? QStringLiteral("Responda-me") : QStringLiteral("Atenção"), tipo, 0, clBlack, 0,
                 0);
}

// Without the company's certificate no call to the authority can succeed: said
// as such, and where to define it, instead of a failed call. True when missing.
bool avisaSemCertificado(TKvNFe& comp, const QString& apelido, const EmpresaManifesto& e) {
  if (comp.Configuracoes()->Certificados()->Definido()) return false;
  avisoManifesto(nfce::AvisoSemCertificado(apelido, e.Empresa));
  return true;
}

// The order is a contract: linhasManifesto reads these columns by position, so a column added or
// moved here must be matched there. The formatted date carries no alias, so "order by dhEmi" still
// sorts the real column; under that alias the text would be sorted, day before month. The last
// column only tells whether an XML is stored, which keeps the XML itself out of the lists.
const QString kColunasManifesto = QStringLiteral(
    "recno,empresa,fornec_cnpj,fornec_ie,date_format(dhemi,'%d/%m/%Y %H:%i:%s'),situacao,nf,chavedfe,nsu,"
    "manifdestconfirmacao,length(coalesce(xml,''))>0");

// Takes rows selected with kColunasManifesto. A row with fewer columns gives empty texts instead
// of an access out of range.
QList<LinhaManifesto> linhasManifesto(const QList<QStringList>& l) {
  QList<LinhaManifesto> r;
  for (const QStringList& c : l) {
    LinhaManifesto m;
    m.Recno = c.value(0);
    m.Empresa = c.value(1);
    m.FornecCnpj = c.value(2);
    m.FornecIe = c.value(3);
    m.DhEmi = c.value(4);
    m.Situacao = c.value(5);
    m.Nf = c.value(6);
    m.Chave = c.value(7);
    m.Nsu = c.value(8);
    m.Flag = c.value(9);
    m.TemXml = c.value(10) == u"1";
    r << m;
  }
  return r;
}

// The enum's number is the index in the list, so the names must stay in the order of
// TdfeSituacaoDFe; a value beyond the four gives an empty text. These are the texts stored in
// situacao, which FiltraManifesto compares and CorDaLinha looks at for "cancelada".
QString situacaoManifesto(TdfeSituacaoDFe s) {
  static const QStringList nomes{QStringLiteral("Autorizada"), QStringLiteral("Denegada"), QStringLiteral("Cancelada"),
                                 QStringLiteral("Encerrado")};
  return nomes.value(int(s));
}

// Gives the key's 44 digits or nothing, never a partial key: "NFe" followed by 44 digits gives the
// digits, while 43 digits give an empty text. Callers take the empty text as "no usable key" and
// go no further with it.
QString somenteChave(const QString& chave) {
  const QString d = SoNumeros(chave);
  return d.size() == 44 ? d : QString();
}

// Stores one answer; the rows written.
int gravaDistribuicao(TZConnection* rede, const EmpresaManifesto& E, const TRetDistDFeInt& ret) {
  int gravados = 0;
  for (int i = 0; i < ret.docZip.Count(); ++i) {
    const TdocZipCollectionItem& doc = *ret.docZip.Items(i);
    const QString chave = somenteChave(doc.resDFe.chDFe);
    // Without a whole key the entry cannot be stored: the key finds the row, names the file and
    // supplies the note's number.
    if (chave.isEmpty()) continue;
    // A full note is kept only when its signature holds and it is that key's.
    QByteArray xml;
    // An entry of another schema, or a full note refused here, leaves xml empty but is still
    // recorded below, as a note whose XML has not arrived.
    if (doc.schema == schprocNFe) {
      const nfeentrada::NotaFornecedor n = nfeentrada::LeNotaFornecedor(doc.XML.toUtf8(), nfeentrada::CadeiaCertificados());
      if (n.Aceita() && n.Chave == chave) {
        xml = doc.XML.toUtf8();
        QDir().mkpath(nfeentrada::PastaXmlCompra());
        const QString arquivo = nfeentrada::PastaXmlCompra() + u'/' + chave + QStringLiteral(".xml");
        QString motivo;
        // A failed file is only logged, because the row below keeps the same bytes and
        // ArquivoParaCompra writes the file again when the purchase asks for it.
        if (!GravaArquivoInteiro(arquivo, xml, &motivo))
          GravaLog(QStringLiteral("Manifesto NFe"),
                   QStringLiteral("Não foi possível gravar ") + arquivo + QStringLiteral(": ") + motivo);
      } else {
        GravaLog(QStringLiteral("Manifesto NFe"), QStringLiteral("XML distribuído recusado, chave ") + chave +
                                                      QStringLiteral(": ") + n.Erro);
      }
    }
    // Digits only, because the supplier is part of the search for the row and of the prefix filter
    // in FiltraManifesto; another form of the same number would miss the stored row and insert a
    // second one.
    const QString fornec = SoNumeros(doc.resDFe.CNPJCPF);
    // The check and the write in one posting, the key's rows locked: a
    // workstation listing the same notes at the same moment waits here and
    // then finds the row this one stored, instead of storing its twin.
    bool gravou = false;
    // Each note has a posting of its own, so an error at the third note does not undo the first
    // two.
    ExecutaLancamento(
        [&] {
          // Set inside the body, so the value belongs to this run of it; only the last branch,
          // which writes nothing, turns it to false.
          gravou = true;
          const QStringList linha = msql::Linha(
              rede,
              QStringLiteral("select recno,length(coalesce(xml,''))>0,manifdestconfirmacao from danfemanifesto where "
                             "empresa=:e and fornec_cnpj=:f and chavedfe=:k limit 1 for update"),
              {{QStringLiteral("e"), E.Empresa}, {QStringLiteral("f"), fornec}, {QStringLiteral("k"), chave}});
          // Four cases follow. No row: insert. A row without XML and an XML in this answer: store
          // it. Otherwise the mark is set again from what the row already holds, unless it is "D".
          // A "D" row with nothing new to store stays untouched.
          if (linha.isEmpty()) {
            // The number nf is cut from the key, nine digits after the first 25, and read as an
            // integer, so "000001234" is stored as 1234. The nsu goes in as a number too, because
            // ListarXmlDestinatario takes its maximum to know where to resume. The mark starts as
            // "C" with an XML and "N" without.
            msql::Executa(
                rede,
                QStringLiteral("insert into danfemanifesto (empresa,fornec_cnpj,fornec_ie,chavedfe,dhEmi,situacao,"
                               "cstat,nsu,nf,xml,manifdestconfirmacao) values (:e,:f,:ie,:k,:dh,:s,138,:nsu,:nf,"
                               ":xml,:flag)"),
                {{QStringLiteral("e"), E.Empresa},
                 {QStringLiteral("f"), fornec},
                 {QStringLiteral("ie"), doc.resDFe.IE},
                 {QStringLiteral("k"), chave},
                 {QStringLiteral("dh"), DeTDateTime(doc.resDFe.dhEmi).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                 {QStringLiteral("s"), situacaoManifesto(doc.resDFe.cSitDFe)},
                 {QStringLiteral("nsu"), doc.NSU.toLongLong()},
                 {QStringLiteral("nf"), chave.mid(25, 9).toInt()},
                 {QStringLiteral("xml"), xml},
                 {QStringLiteral("flag"), xml.isEmpty() ? QStringLiteral("N") : QStringLiteral("C")}});
          } else if (linha.value(1) != u"1" && !xml.isEmpty()) {
            // The row gets its XML; a non-recognised note keeps its mark.
            msql::Executa(
                rede,
                QStringLiteral("update danfemanifesto set xml=:xml,manifdestconfirmacao=if(manifdestconfirmacao="
                               "'D','D','C') where recno=:r"),
                {{QStringLiteral("xml"), xml}, {QStringLiteral("r"), linha.value(0)}});
          } else if (linha.value(2) != u"D") {
            // The mark follows the stored XML, not this answer's: a summary that arrives after the
            // full note leaves both the XML and its "C" in place.
            msql::Executa(rede, QStringLiteral("update danfemanifesto set manifdestconfirmacao=:flag where recno=:r"),
                          {{QStringLiteral("flag"), linha.value(1) == u"1" ? QStringLiteral("C") : QStringLiteral("N")},
                           {QStringLiteral("r"), linha.value(0)}});
          } else {
            // Left out of the count, since nothing was written for this note.
            gravou = false;
          }
        },
        rede);
    if (gravou) ++gravados;
  }
  return gravados;
}

}  // namespace

// A company not found keeps the name asked for and has its other fields empty. Cnpj is reduced to
// digits and Uf to trimmed capitals, the forms the distribution query and the event are given.
EmpresaManifesto LeEmpresaManifesto(TZConnection* rede, const QString& empresa) {
  const QStringList l = msql::Linha(rede,
                                    QStringLiteral("select descricao,razaosocial,cnpj,siglaestado from empresa where "
                                                   "descricao=:e limit 1"),
                                    {{QStringLiteral("e"), empresa}});
  EmpresaManifesto e;
  e.Empresa = l.isEmpty() ? empresa : l.value(0);
  e.RazaoSocial = l.value(1);
  e.Cnpj = SoNumeros(l.value(2));
  e.Uf = l.value(3).trimmed().toUpper();
  return e;
}

// With 60 notes stored, the inner select keeps the 11th to the 60th by issue and the outer one
// shows the 11th first. The recno settles which notes fall inside the limit when several have the
// same moment of issue. The inner result takes the table's name.
QList<LinhaManifesto> ListaManifesto(TZConnection* rede, const QString& empresa) {
  // The company's 50 latest notes, shown oldest first: the first 50 by issue
  // would keep every note listed after the fiftieth out of the window.
  return linhasManifesto(msql::Linhas(rede,
                                      QStringLiteral("select ") + kColunasManifesto +
                                          QStringLiteral(" from (select * from danfemanifesto where empresa=:e order by "
                                                         "dhEmi desc,recno desc limit 50) danfemanifesto order by "
                                                         "dhEmi,fornec_cnpj,nf desc"),
                                      {{QStringLiteral("e"), empresa}}));
}

QByteArray XmlDaLinha(TZConnection* rede, const QString& recno) {
  // The note as the authority's distribution handed it over: its bytes.
  TZQuery q(rede);
  q.SQL.SetText(QStringLiteral("select xml from danfemanifesto where recno=:r"));
  q.ParamByName(QStringLiteral("r"))->SetAsString(recno);
  q.Open();
  // A recno that is no longer in the table gives an empty array.
  return q.IsEmpty() ? QByteArray() : q.Fields(0)->AsBytes();
}

// Builds the where clause piece by piece; what the user typed travels only as bound parameters,
// and the text receives just fixed names and operators. A refused date returns an empty list with
// the field's label in erro. On success erro is not touched, so the caller must pass it in empty
// to tell "nothing found" from "date refused".
QList<LinhaManifesto> FiltraManifesto(TZConnection* rede, const FiltroManifesto& f, QString* erro) {
  QStringList cond;
  ParametrosSql p;
  // Returns false only for a refused date; a field left blank returns true and adds no condition.
  // The name serves both as placeholder and as parameter, so "inicio" with ">=" becomes
  // "dhemi>=:inicio". An end day of the 10th is bound as the 10th at 23:59:59, which keeps the
  // notes issued that afternoon.
  const auto data = [&](const QString& texto, const char* nome, const char* comparacao, const QString& rotulo) {
    // Only a field left wholly empty ("//" as the mask hands it over) asks nothing: a
    // date typed in part is refused, never its criterion dropped and more listed.
    if (DataNaoDigitada(texto)) return true;
    const QDate d = DataDigitadaDiaMesAno(texto);
    if (!d.isValid()) {
      if (erro) *erro = rotulo;
      return false;
    }
    cond << QStringLiteral("dhemi%1:%2").arg(QLatin1String(comparacao), QLatin1String(nome));
    // The end day is whole.
    p << ParametroSql{QString::fromLatin1(nome),
                      QString::fromLatin1(nome) == u"fim" ? d.toString(QStringLiteral("yyyy-MM-dd 23:59:59"))
                                                         : d.toString(QStringLiteral("yyyy-MM-dd"))};
    return true;
  };
  // The start is checked first and ends the filter at once, so erro names one field even when both
  // dates are bad.
  if (!data(f.Inicio, "inicio", ">=", QStringLiteral("a data de emissão início "))) return {};
  if (!data(f.Fim, "fim", "<=", QStringLiteral("a data de emissão fim"))) return {};
  // A prefix is enough: the first eight digits of a CNPJ list every establishment of that
  // supplier.
  if (!SoNumeros(f.Cnpj).isEmpty()) {
    cond << QStringLiteral("fornec_cnpj like :cnpj");
    p << ParametroSql{QStringLiteral("cnpj"), QString(SoNumeros(f.Cnpj) + u'%')};
  }
  // Unlike the CNPJ, the key must match whole; a key typed in part finds nothing.
  if (!SoNumeros(f.Chave).isEmpty()) {
    cond << QStringLiteral("chavedfe=:chave");
    p << ParametroSql{QStringLiteral("chave"), SoNumeros(f.Chave)};
  }
  // This condition is always present, so the where clause is never empty, even with every other
  // field blank.
  cond << QStringLiteral("situacao=:situacao");
  p << ParametroSql{QStringLiteral("situacao"), f.Situacao};
  return linhasManifesto(msql::Linhas(rede,
                                      QStringLiteral("select ") + kColunasManifesto +
                                          QStringLiteral(" from danfemanifesto where ") + cond.join(QStringLiteral(" and ")) +
                                          QStringLiteral(" order by dhEmi,fornec_cnpj,nf desc"),
                                      p));
}

QString TituloManifesto(const EmpresaManifesto& e, int registros) {
  return QStringLiteral("Gerenciamento de NFe destinadas ao destinatário ") + e.RazaoSocial + QStringLiteral(" cnpj [") +
         e.Cnpj + QStringLiteral("], total de registros ") + QString::number(registros);
}

// The first test that holds decides, so the order is the priority: a "D" row is orange even with
// its XML stored, and a row with XML is green before its situation is looked at. A row marked "C",
// without XML and not cancelled, meets no test and keeps an empty legend.
CorManifesto CorDaLinha(const LinhaManifesto& l, bool par) {
  CorManifesto c;
  // The stripe of the even rows lasts only when none of the tests below sets another background.
  if (par) c.Fundo = QColor(223, 239, 255);
  if (l.Flag == u"D") {
    c.Fundo = QColor(255, 128, 0);
    c.Legenda = QStringLiteral("Manifesto de desconhecimento");
  } else if (l.TemXml) {
    c.Fundo = QColor(149, 255, 149);
    c.Legenda = QStringLiteral("Registro com XML");
  } else if (l.Flag != u"C" && l.Situacao.toLower() != u"cancelada") {
    c.Fundo = QColor(255, 255, 128);
    c.Legenda = QStringLiteral("Nota sem manifesto de conhecimento");
  } else if (l.Situacao.toLower() == u"cancelada") {
    c.Fundo = Qt::red;
    c.Negrito = true;
    c.Legenda = QStringLiteral("Nota Cancelada");
  }
  return c;
}

// Ok tells that the authority answered, not that it had notes: it stays false without a
// certificate or when the call itself raises, and cStat tells the rest. Callers here give one
// starting point and leave the other empty: ultNSU to go on from a position, or nsu to ask for one
// document.
ResultadoDistribuicao ConsultarDistribuicaoDFe(TKvNFe& comp, TZConnection* rede, const QString& apelido,
                                               const EmpresaManifesto& e, const QString& ultNSU, const QString& nsu) {
  ResultadoDistribuicao r;
  if (avisaSemCertificado(comp, apelido, e)) return r;
  MostraAlerta(QStringLiteral("Aguarde..."));
  try {
    comp.DistribuicaoDFe(UFtoCUF(e.Uf), e.Cnpj, ultNSU, nsu, QString());
    // A reference into the component, not a copy: it must be used before the next distribution
    // call.
    const TRetDistDFeInt& ret = *comp.WebServices().DistribuicaoDFe->retDistDFeInt;
    r.Ok = true;
    r.cStat = ret.cStat;
    r.xMotivo = ret.xMotivo;
    r.Rodadas = 1;
    // Only this status leads to storing; with any other, Gravados keeps its initial value.
    if (ret.cStat == 138) r.Gravados = gravaDistribuicao(rede, e, ret);
  } catch (const EAbort&) {
    // An abort goes on to the caller without the failure notice that other exceptions get below.
    MostraAlerta(QString());
    throw;
  } catch (const std::exception& ex) {
    MostraAlerta(QString());
    avisoManifesto(QStringLiteral("Não foi possível realizar a consulta, verifique: ") + QString::fromUtf8(ex.what()));
    return r;
  }
  MostraAlerta(QString());
  return r;
}

// Repeats the query until the authority has nothing further. If the highest stored nsu is 100 and
// the answer brings ultNSU 150 and maxNSU 230, the next round starts at 150, and the one that
// returns 230 is the last. maxRodadas caps the calls in one go. Gravados adds up over the rounds,
// while cStat and xMotivo are those of the last answered round.
ResultadoDistribuicao ListarXmlDestinatario(TKvNFe& comp, TZConnection* rede, const QString& apelido,
                                            const EmpresaManifesto& e, int maxRodadas) {
  ResultadoDistribuicao total;
  // A company with no rows yet gives "0" and so starts at the beginning.
  QString ult = msql::Valor(rede, QStringLiteral("select coalesce(max(nsu),0) from danfemanifesto where empresa=:e"),
                            {{QStringLiteral("e"), e.Empresa}});
  for (int i = 0; i < maxRodadas; ++i) {
    const ResultadoDistribuicao r = ConsultarDistribuicaoDFe(comp, rede, apelido, e, ult, QString());
    // A failure in a later round still returns what the earlier ones stored, with Ok true from
    // them.
    if (!r.Ok) return total;
    total.Ok = true;
    total.cStat = r.cStat;
    total.xMotivo = r.xMotivo;
    total.Gravados += r.Gravados;
    ++total.Rodadas;
    // The authority refuses for excess of queries, so another round would only add to the excess.
    if (r.cStat == 656) {
      avisoManifesto(QStringLiteral("Retorno: 656 - ") + r.xMotivo +
                     QStringLiteral(". A Sefaz recusou a consulta por consumo indevido, aguarde uma hora antes de "
                                    "consultar novamente!"));
      break;
    }
    if (r.cStat != 138) break;
    // The component still holds the answer of the round just made.
    const TRetDistDFeInt& ret = *comp.WebServices().DistribuicaoDFe->retDistDFeInt;
    const qint64 u = ret.ultNSU.toLongLong(), m = ret.maxNSU.toLongLong();
    // Stops when the end is reached, and also when the position did not advance: going on would
    // send the same query again in each round left.
    if (u >= m || u <= ult.toLongLong()) break;
    ult = ret.ultNSU;
  }
  return total;
}

// The last arm takes every value other than the two tested.
QString CodigoEvento(EventoManifesto ev) {
  return ev == EventoManifesto::Confirmacao ? QStringLiteral("210200")
         : ev == EventoManifesto::Ciencia   ? QStringLiteral("210210")
                                            : QStringLiteral("210220");
}

// Asks for confirmation when the event is a non-recognition, sends one event, shows the
// authority's answer, and then asks for the note again. True means the event was sent and
// answered, not that it was registered: a rejection also returns true, and its cStat and reason
// are in the report.
bool EnviarManifestacao(TKvNFe& comp, TZConnection* rede, const QString& apelido, const EmpresaManifesto& e,
                        const LinhaManifesto* l, EventoManifesto ev) {
  // The missing row is tested here first because the question reads its fields; for the other
  // events the test below answers with a notice.
  if (ev == EventoManifesto::Desconhecimento) {
    if (!l) return false;
    if (MostraMensagem(apelido + QStringLiteral(", tem certeza que deseja informar a sefaz o desconhecimento, da nota de "
                                                "número ") +
                           l->Nf + QStringLiteral(" emitida pelo fornecedor inscrito no CNPJ ") + l->FornecCnpj +
                           QStringLiteral(" ?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0, 0) != u"SIM")
      return false;
    if (MostraMensagem(apelido + QStringLiteral(", vale lembrar que uma vez informado o DESCONHECIMENTO, não poderá ser "
                                                "revertido!!! Deseja continuar ?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0, 0) != u"SIM")
      return false;
  }
  if (!l) {
    avisoManifesto(QStringLiteral("Não existe registro para manifestar, atualize a lista!"));
    return false;
  }
  if (avisaSemCertificado(comp, apelido, e)) return false;
  TRetInfEvento ret;
  try {
    // The component is reused between calls, so notes and events of an earlier use are cleared;
    // otherwise an old event would remain in the batch and Items(0) would not be the one added
    // here.
    comp.NotasFiscais().Clear();
    comp.EventoNFe.Evento.Clear();
    comp.EventoNFe.idLote = 1;
    TInfEvento& i = comp.EventoNFe.Evento.New()->InfEvento;
    i.cOrgaoInformado = 91;
    i.chNFe = l->Chave.trimmed();
    i.CNPJ = e.Cnpj;
    // The event's moment from the server's clock, as the other events': a
    // workstation whose clock is off would date it at a moment that is not the event's.
    i.dhEvento = AgoraServidor(rede).DataHora;
    i.tpAmb = comp.Configuracoes()->WebServices()->Ambiente;
    i.nSeqEvento = 1;
    i.tpEvento = ev == EventoManifesto::Confirmacao ? teManifDestConfirmacao
                 : ev == EventoManifesto::Ciencia   ? teManifDestCiencia
                                                    : teManifDestDesconhecimento;
    comp.EnviarEvento(1);
    // Copied out of the component, as the report needs it after the try block.
    ret = comp.EventoNFe.Evento.Items(0)->RetInfEvento;
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& ex) {
    avisoManifesto(QStringLiteral("Erro ao tentar: \r\n") + QString::fromUtf8(ex.what()));
    return false;
  }
  // Shown whatever the cStat, so a rejection is explained too. When the answer's event type is not
  // a known one, the code of the event sent takes its place.
  const QStringList relatorio{
      QStringLiteral("Id: ") + ret.Id,
      QStringLiteral("Ambiente: ") + TpAmbToStr(ret.tpAmb),
      QStringLiteral("Versão Aplicativo: ") + ret.verAplic,
      QStringLiteral("Orgão: ") + QString::number(ret.cOrgao),
      QStringLiteral("cStat: ") + QString::number(ret.cStat),
      QStringLiteral("Motivo: ") + ret.xMotivo,
      QStringLiteral("Chave NFe: ") + ret.chNFe,
      QStringLiteral("Evento: ") + (ret.tpEvento == teNaoMapeado ? CodigoEvento(ev) : TpEventoToStr(ret.tpEvento)),
      QStringLiteral("Descrição Evento: ") + ret.xEvento,
      QStringLiteral("N. Seq. Evento: ") + QString::number(ret.nSeqEvento),
      QStringLiteral("CNPJ Dest.: ") + ret.CNPJDest,
      QStringLiteral("E-mail Dest: ") + ret.emailDest,
      QStringLiteral("Data hora Reg. Evento: ") + DeTDateTime(ret.dhRegEvento).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
      QStringLiteral("N. Prot.: ") + ret.nProt};
  // The mark follows the authority: only a non-recognition it registered (or
  // already had) blocks the note's entry.
  const bool registrado = ret.cStat == 135 || ret.cStat == 136 || ret.cStat == 573;
  // Confirmation and awareness write no mark here. The "D" is stored before the distribution query
  // below, which then finds it and keeps it.
  if (ev == EventoManifesto::Desconhecimento && registrado)
    msql::Executa(rede, QStringLiteral("update danfemanifesto set manifdestconfirmacao='D' where recno=:r"),
                  {{QStringLiteral("r"), l->Recno}});
  avisoManifesto(relatorio.join(QStringLiteral("\r\n")));
  // Asks for this one document by its nsu: if the answer now brings the full XML,
  // gravaDistribuicao adds it to the row. The result is not looked at, because the event has
  // already been answered.
  ConsultarDistribuicaoDFe(comp, rede, apelido, e, QString(), l->Nsu);
  return true;
}

// Returns the path of the written file, or an empty text after a notice has told the user why, so
// the caller need not add one.
QString ArquivoParaCompra(TZConnection* rede, const QString& apelido, const LinhaManifesto& l) {
  // The row as it stands now, not as the list read it: a non-recognition sent
  // at another workstation since then marks it "D" and refuses the entry, and
  // an XML fetched there since then makes it available here.
  QString flag;
  QByteArray xml;
  {
    TZQuery q(rede);
    q.SQL.SetText(QStringLiteral("select coalesce(manifdestconfirmacao,''),xml from danfemanifesto where recno=:r"));
    q.ParamByName(QStringLiteral("r"))->SetAsString(l.Recno);
    q.Open();
    // A row deleted meanwhile leaves both values empty and ends in the notice that the XML is not
    // available.
    if (!q.IsEmpty()) {
      flag = q.Fields(0)->AsString().trimmed();
      xml = q.Fields(1)->AsBytes();
    }
  }
  // Having the XML is not enough: "N" and "D" both refuse the entry, while "C" or an empty mark
  // lets it through.
  if (!xml.isEmpty() && flag != u"D" && flag != u"N") {
    const QString chave = somenteChave(l.Chave);
    // A key without its 44 digits cannot name the file, so the flow falls to the notice that the
    // XML is not available.
    if (!chave.isEmpty()) {
      QDir().mkpath(nfeentrada::PastaXmlCompra());
      const QString arquivo = nfeentrada::PastaXmlCompra() + u'/' + chave + QStringLiteral(".xml");
      // The purchase entry reads the note from this file.
      const QString falha = FalhaAoGravarArquivo(arquivo, xml);
      if (falha.isEmpty()) return arquivo;
      avisoManifesto(apelido + QStringLiteral(" , ") + falha + u'!');
      return {};
    }
  }
  // The non-recognition has its own text and wins over the missing XML, since fetching the XML
  // would not open the entry.
  if (flag != u"D")
    avisoManifesto(apelido + QStringLiteral(" , o xml não está disponível para esta ação!"));
  else
    avisoManifesto(apelido + QStringLiteral(" , o esta nota foi informado o Desconhecimento, neste caso não será "
                                            "possível continuar com a entrada dessa nota!"));
  return QString();
}

namespace {
// The holder is created at the first call, so the window can be registered from another file's
// static initialisation whatever the order in which files are initialised.
JanelaManifesto& janelaManifesto() {
  static JanelaManifesto j;
  return j;
}
}  // namespace

// There is one window for the whole program; a later registration replaces the earlier one.
void DefineJanelaManifesto(JanelaManifesto j) { janelaManifesto() = std::move(j); }
// With no window registered the answer is a default NotaParaCompra, and nothing is shown.
NotaParaCompra MostrarNFeDestinadas(const QString& empresa, const SessaoMovimento* s) {
  return janelaManifesto() ? janelaManifesto()(empresa, s) : NotaParaCompra();
}

}  // namespace nfemanifesto
