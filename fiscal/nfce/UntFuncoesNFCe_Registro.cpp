// The register of issued NFC-e (danfe) and the XML work files.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include "app/core/FrmVariaveis.h"
#include "platform/KvGravaArquivo.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfce/NFCeServicos.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

using namespace nfce;

namespace {

// The 44 digits of the note's key followed by "-nfe"; empty without a note.
QString chaveTexto(const NotaFiscal* n) {
  if (!n || n->NFe.infNFe.Id.isEmpty()) return QString();
  return SoNumeros(n->NFe.infNFe.Id, 50).trimmed() + QStringLiteral("-nfe");
}

// The state an emission type gives a note written without an authorisation.
QString estadoDaEmissao(TdfeTipoEmissao tipo) {
  const QString codigo = TpEmisToStr(tipo);
  if (codigo == u"4") return QStringLiteral("DPEC");
  if (codigo == u"5") return QStringLiteral("FSDA");
  if (codigo == u"9") return QStringLiteral("NFCEOFFLINE");
  return QStringLiteral("Autorizado");
}

// The first key an answer names that is not Chave (a protocol's, the answer's own
// or an event's chNFe, with or without a prefix); empty when it names only Chave.
QString chaveDeOutraNota(const QString& Xml, const QString& Chave) {
  static const QRegularExpression chNFe(QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?chNFe>([^<]*)<"));
  for (auto it = chNFe.globalMatch(Xml); it.hasNext();) {
    const QString c = it.next().captured(1).trimmed();
    if (!c.isEmpty() && SoNumeros(c) != Chave) return c;
  }
  return QString();
}

QString textoEntre(const QString& texto, const QString& abre, const QString& fecha) {
  const int i = texto.indexOf(abre);
  if (i < 0) return QString();
  const int j = texto.indexOf(fecha, i + abre.size());
  return j < 0 ? QString() : texto.mid(i + abre.size(), j - i - abre.size());
}

}  // namespace

namespace nfce {

// Runs a statement whose last value, the note's XML, is bound as a parameter.
void ContextoNFCe::executaComXml(const QString& sql, const QString& xml) {
  TZQuery q(rede());
  q.SQL.SetText(sql);
  q.ParamByName(QStringLiteral("xml"))->SetAsString(xml);
  q.ExecSQL();
}

}  // namespace nfce

namespace {

// The state the register writers give the note (see GravaNotaDanfe).
QString estadoDaNota(NotaFiscal* n, TdfeTipoEmissao tipo) {
  const QString motivo = n->NFe.procNFe.xMotivo.toUpper();
  QString estado;
  if (motivo.contains(QLatin1String("AUTORIZADO"))) {
    estado = QStringLiteral("Autorizado");
  } else if (tipo != teNormal) {
    // A note of another emission type is recorded as issued only when it has its
    // own state (DPEC, FSDA, offline); any other (SVC-AN ...) stays pending until an
    // authority's protocol says otherwise.
    estado = estadoDaEmissao(tipo);
    if (estado == u"Autorizado") estado = QStringLiteral("Pendente Autorização");
  } else {
    estado = motivo.contains(QLatin1String("CANCELAMENTO")) ? QStringLiteral("Cancelada")
                                                            : QStringLiteral("Pendente Autorização");
  }
  if (n->cStat() == 110 || n->cStat() == 205 || n->cStat() == 301 || n->cStat() == 302)
    estado = QStringLiteral("Denegada");
  return estado;
}

void gravaLinhaNota(ContextoNFCe& c, NotaFiscal* n, const QString& empresa, const QString& cliente,
                    const QString& numero, const QString& maquina, const QString& ambiente, bool linha,
                    const QString& chave, const QString& estado);

// Writes the component's note into the register. Linha: the row of that number
// alone is edited (a row sent later), else every row of the document with the
// note's key. Returns
// why nothing was written ("" when written or nothing to write).
QString gravaNota(ContextoNFCe& c, const QString& empresa, const QString& cliente, const QString& numero,
                  const QString& maquina, const QString& ambiente, bool linha) {
  NotaFiscal* n = c.notaAtual();
  if (!n) return {};
  const TdfeTipoEmissao tipo = c.KvNFCe().Configuracoes()->Geral()->FormaEmissao;
  if (!n->Processada() && tipo == teNormal) return {};
  const QString chave = chaveTexto(n);
  const QString estado = estadoDaNota(n, tipo);
  // A note the authority took is kept with the others, not only in the work folder.
  if (estado == u"Autorizado" || estado == u"Denegada") c.GuardaXmlBackup(chave);
  bool cancelada = false;
  ExecutaLancamento(
      [&] {
        // A cancellation stored meanwhile by another workstation stays.
        cancelada = c.canceladaNoRegistro(empresa, numero, estado);
        if (cancelada) return;
        gravaLinhaNota(c, n, empresa, cliente, numero, maquina, ambiente, linha, chave, estado);
      },
      c.rede());
  return cancelada ? ContextoNFCe::textoCanceladaNoRegistro(numero, estado) : QString();
}

void gravaLinhaNota(ContextoNFCe& c, NotaFiscal* n, const QString& empresa, const QString& cliente,
                    const QString& numero, const QString& maquina, const QString& ambiente, bool linha,
                    const QString& chave, const QString& estado) {
  const QString achado =
      c.valor(QStringLiteral("select recno from danfe where danfe like %1 and empresa=%2 and tiponfcnfe='NFC'%3")
                  .arg(EntreAspas(chave + u'%'), EntreAspas(empresa),
                       linha ? QStringLiteral(" and numero=") + EntreAspas(numero) : QString()));
  if (!achado.isEmpty()) {
    // Every row of the document holding this note (its key, matched exactly);
    // another note of the movement (one rejected before it, another key) keeps
    // its own XML and state.
    TZQuery q(c.rede());
    q.SQL.SetText(QStringLiteral("update danfe set tiponfcnfe='NFC',xmlx=:xml,autorizacao=:a,ambiente=:amb where ") +
                  (linha ? QStringLiteral("recno=:r")
                         : QStringLiteral("recno=:r or (empresa=:e and numero=:n and tiponfcnfe='NFC' and %1)")
                               .arg(nfce::RegistrosDaNota())));
    q.ParamByName(QStringLiteral("xml"))->SetAsString(n->XMLOriginal());
    q.ParamByName(QStringLiteral("a"))->SetAsString(estado);
    q.ParamByName(QStringLiteral("amb"))->SetAsString(ambiente);
    q.ParamByName(QStringLiteral("r"))->SetAsLargeInt(achado.toLongLong());
    if (!linha) {
      q.ParamByName(QStringLiteral("e"))->SetAsString(empresa);
      q.ParamByName(QStringLiteral("n"))->SetAsString(numero);
      q.ParamByName(QStringLiteral("k"))->SetAsString(chave);
    }
    q.ExecSQL();
    return;
  }
  c.executaComXml(
      QStringLiteral("insert into danfe (empresa,cliente,tiponfcnfe,notafiscal,danfe,numero,ambiente,"
                     "autorizacao,maquina,xmlx) values (%1,%2,'NFC',%3,%4,%5,%6,%7,%8,:xml)")
          .arg(EntreAspas(empresa), EntreAspas(cliente), EntreAspas(CompletaZeros(n->NFe.ide.nNF, 8)),
               EntreAspas(chave), EntreAspas(numero), EntreAspas(ambiente), EntreAspas(estado), EntreAspas(maquina)),
      n->XMLOriginal());
}

}  // namespace

QString ContextoNFCe::GravaNotaDanfe(const QString& Empresa, const QString& Cliente, const QString& Numero) {
  return gravaNota(*this, Empresa, Cliente, Numero, maquinaDe(Ger.Venda), textoAmbiente(), false);
}

QString ContextoNFCe::GravaNotaDanfeContingencia(const QString& Empresa, const QString& Maquina,
                                                 const QString& Cliente, const QString& Ambiente,
                                                 const QString& Numero) {
  return gravaNota(*this, Empresa, Cliente, Numero, Maquina, Ambiente, true);
}

void ContextoNFCe::GuardaXmlBackup(const QString& Danfe) {
  NotaFiscal* n = notaAtual();
  if (!n || Danfe.trimmed().isEmpty()) return;
  // The key names the file only as a file name (its digits otherwise): a register
  // value holding a folder never writes out of the backup folder.
  const QString nome = nfcetela::NomeArquivoExportacao(Danfe);
  if (nome.isEmpty()) return;
  const QString pasta = CaminhoPrograma(QStringLiteral("\\nfe\\Backup"));
  QDir().mkpath(pasta);
  n->GravarXML(nome, pasta);
}

QString ContextoNFCe::TestaXmlNFCe(const QString& Xml, bool MostraMotivo) {
  // The reply's statuses decide. The batch answer's message code (cMsg) is the
  // authority's note to the taxpayer, not a status, and is kept from the last
  // send while a later query is tested: it never makes a note authorised,
  // cancelled or denied.
  //
  // An answer naming another note (the batch result carrying another note's
  // protocol, a query of another key) tells nothing of this one: no state.
  const QString chave = SoNumeros(chaveTexto(notaAtual()));
  if (chave.size() == 44) {
    if (const QString outra = chaveDeOutraNota(Xml, chave); !outra.isEmpty()) {
      if (MostraMotivo)
        avisa(msgUsuario(QStringLiteral("a resposta da Sefaz é da chave [") + outra +
                         QStringLiteral("], não da chave desta nota [") + chave +
                         QStringLiteral("]: o estado da nota não foi tirado dela !!!")));
      return QStringLiteral("0");
    }
  }
  // A cancelled note's query answers with its own status (101, 151, 155) and
  // still carries the authorisation's protocol (status 100): the answer's own
  // status, the one before the protocol, decides first; an answer that the note
  // is already cancelled (218, 420) also tells its state.
  const int proprio = textoEntre(Xml.left(Xml.indexOf(QLatin1String("<protNFe"))), QStringLiteral("<cStat>"),
                                 QStringLiteral("</cStat>"))
                          .toInt();
  if (proprio == 101 || proprio == 151 || proprio == 155 || proprio == 218 || proprio == 420)
    return QStringLiteral("Cancelada");
  // The protocol's status decides before the motive text does (a denial reads
  // "Uso Denegado", a cancelled note's query "Cancelamento ... homologado").
  const int cStat = textoEntre(textoEntre(Xml, QStringLiteral("<infProt"), QStringLiteral("</infProt>")),
                               QStringLiteral("<cStat>"), QStringLiteral("</cStat>"))
                        .toInt();
  if (cStat == 100 || cStat == 150) return QStringLiteral("Autorizado");
  if (cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302) return QStringLiteral("Denegada");
  // A protocol telling the note cancelled, or already cancelled (a note sent
  // again after its cancellation), gives its state as the answer's own status does.
  if (Xml.contains(QLatin1String("<xEvento>Cancelamento Homologado</xEvento>")) || cStat == 101 || cStat == 151 ||
      cStat == 155 || cStat == 218 || cStat == 420)
    return QStringLiteral("Cancelada");
  if (Xml.contains(QLatin1String("<xMotivo>Autorizado o uso da NF-e</xMotivo>"))) return QStringLiteral("Autorizado");
  const int i = Xml.indexOf(QLatin1String("<xMotivo>"));
  if (i >= 0) {
    const int j = Xml.indexOf(QLatin1String("/xMotivo>"), i);
    const QString motivo = j < 0 ? QString() : Xml.mid(i + 9, j - i - 9 - 1).trimmed();
    if (!motivo.isEmpty() && MostraMotivo) avisa(msgUsuario(motivo));
  }
  return QStringLiteral("0");
}

void ContextoNFCe::RegistraDanfeNFCe(const QString& Empresa, const QString& Numero, const QStringList& Resposta) {
  QString estado = TestaXmlNFCe(Resposta.join(QString()), false);
  if (estado == u"0") estado = QStringLiteral("Pendente Autorização");
  NotaFiscal* n = notaAtual();
  const QString chave = chaveTexto(n);
  const QString xml = n ? n->XMLOriginal() : QString();
  // The note number as the movement keeps it (a text column of digits).
  const QString nota = CompletaZeros(InteiroDoTexto(Prep.Cab.Nf).value_or(0), 8);
  ExecutaLancamento(
      [&] {
        // A cancellation stored meanwhile by another workstation stays.
        if (canceladaNoRegistro(Empresa, Numero, estado)) return;
        registraLinhaDanfe(Empresa, Numero, estado, chave, nota, xml);
      },
      rede());
}

void ContextoNFCe::registraLinhaDanfe(const QString& Empresa, const QString& Numero, const QString& estado,
                                      const QString& chave, const QString& nota, const QString& xml) {
  const QString existe =
      valor(QStringLiteral("select recno from danfe where numero=%1 and empresa=%2 and tiponfcnfe='NFC'")
                .arg(EntreAspas(Numero), EntreAspas(Empresa)));
  if (existe.isEmpty()) {
    executaComXml(
        QStringLiteral("insert into danfe (empresa,cliente,notafiscal,tiponfcnfe,danfe,numero,ambiente,"
                       "autorizacao,maquina,xmlx) values (%1,%2,%3,'NFC',%4,%5,%6,%7,%8,:xml)")
            .arg(EntreAspas(Empresa), EntreAspas(Ger.Cliente), EntreAspas(nota), EntreAspas(chave), EntreAspas(Numero),
                 EntreAspas(textoAmbiente()), EntreAspas(estado), EntreAspas(maquinaDe(Ger.Venda))),
        xml);
    return;
  }
  executaComXml(QStringLiteral("update danfe set cliente=%1,notafiscal=%2,danfe=%3,ambiente=%4,autorizacao=%5,"
                               "maquina=%6,xmlx=:xml where empresa=%7 and numero=%8 and tiponfcnfe='NFC'")
                    .arg(EntreAspas(Ger.Cliente), EntreAspas(nota), EntreAspas(chave), EntreAspas(textoAmbiente()),
                         EntreAspas(estado), EntreAspas(maquinaDe(Ger.Venda)), EntreAspas(Empresa), EntreAspas(Numero)),
                xml);
}

bool ContextoNFCe::canceladaNoRegistro(const QString& Empresa, const QString& Numero, const QString& Estado) {
  if (Estado == u"Cancelada") return false;
  TZQuery trava(rede());
  const auto algumaCancelada = [&](const QString& onde, const ParametroSql& chave) {
    AbreConsultaParametros(&trava, rede(),
                           QStringLiteral("select autorizacao from danfe where empresa=:e and ") + onde +
                               QStringLiteral(" and tiponfcnfe='NFC' order by recno for update"),
                           {{QStringLiteral("e"), Empresa}, chave});
    for (trava.First(); !trava.Eof(); trava.Next())
      if (trava.Fields(0)->AsString().trimmed() == u"Cancelada") return true;
    return false;
  };
  if (algumaCancelada(QStringLiteral("numero=:n"), {QStringLiteral("n"), Numero})) return true;
  // The cancellation completed there also moved the note's row to the
  // cancelled movement's number: the row of the note's key tells it.
  const QString chave = SoNumeros(chaveTexto(notaAtual()));
  return chave.size() == 44 && algumaCancelada(QStringLiteral("danfe like :k"), {QStringLiteral("k"), QString(chave + u'%')});
}

bool ContextoNFCe::canceladaAntesDaImpressao(const QString& Empresa, const QString& Numero, const QString& Estado) {
  bool cancelada = false;
  ExecutaLancamento([&] { cancelada = canceladaNoRegistro(Empresa, Numero, Estado); }, rede());
  return cancelada;
}

QString ContextoNFCe::textoCanceladaNoRegistro(const QString& Numero, const QString& Estado) {
  return QStringLiteral("a NFC-e do movimento [%1] foi cancelada em outra estação enquanto a Sefaz respondia: a "
                        "situação [%2] da resposta não foi gravada !!!")
      .arg(Numero, Estado.isEmpty() || Estado == u"0" ? QStringLiteral("Pendente Autorização") : Estado);
}

void ContextoNFCe::GravaDanfeBackup(const QString& Arquivo, const QString& Empresa, const QString& Cliente,
                                    const QString& NotaFiscal, const QString& Numero, const QString& Maquina) {
  QFile f(CaminhoPrograma(QStringLiteral("\\nfe\\backup\\") + QFileInfo(Arquivo).fileName()));
  if (!f.open(QIODevice::ReadOnly)) return;
  const QString xml = QString::fromUtf8(f.readAll());
  QString estado = QStringLiteral("Pendente Autorização"), ambiente;
  for (const QString& l : xml.split(u'\n')) {
    const QString m = l.toLower();
    const int c = m.indexOf(QLatin1String("cstat"));
    if (c >= 0) {
      const QString s = l.mid(c + 6, 3);
      estado = (s == u"100" || s == u"150")   ? QStringLiteral("Autorizado")
               : (s == u"101" || s == u"151") ? QStringLiteral("Cancelada")
               : s == u"102"                  ? QStringLiteral("Inutilizada")
               : (s == u"110" || s == u"205") ? QStringLiteral("Denegada")
                                              : QStringLiteral("Pendente Autorização");
    }
    const int a = m.indexOf(QLatin1String("tpamb"));
    if (a >= 0) {
      const QString s = l.mid(a + 6, 1);
      if (s == u"1") ambiente = QStringLiteral("Produção");
      else if (s == u"2") ambiente = QStringLiteral("Homologação");
    }
  }
  const QString danfe = QFileInfo(Arquivo).fileName().section(QStringLiteral(".xml"), 0, 0);
  const QString nota = CompletaZeros(InteiroDoTexto(NotaFiscal).value_or(0), 8);
  const QString recno = valor(QStringLiteral("select recno from danfe where empresa=%1 and numero=%2 and "
                                             "tiponfcnfe='NFC' limit 1")
                                  .arg(EntreAspas(Empresa), EntreAspas(Numero)));
  if (recno.isEmpty())
    executaComXml(QStringLiteral("insert into danfe (empresa,cliente,notafiscal,danfe,tiponfcnfe,numero,ambiente,"
                                 "autorizacao,maquina,xmlx) values (%1,%2,%3,%4,'NFC',%5,%6,%7,%8,:xml)")
                      .arg(EntreAspas(Empresa), EntreAspas(Cliente), EntreAspas(nota), EntreAspas(danfe),
                           EntreAspas(Numero), EntreAspas(ambiente), EntreAspas(estado), EntreAspas(Maquina)),
                  xml);
  else
    executaComXml(
        QStringLiteral("update danfe set empresa=%1,cliente=%2,notafiscal=%3,danfe=%4,tiponfcnfe='NFC',"
                       "numero=%5,ambiente=%6,autorizacao=%7,maquina=%8,xmlx=:xml where recno=%9")
            .arg(EntreAspas(Empresa), EntreAspas(Cliente), EntreAspas(nota), EntreAspas(danfe), EntreAspas(Numero),
                 EntreAspas(ambiente), EntreAspas(estado), EntreAspas(Maquina), EntreAspas(recno)),
        xml);
}

QString LocalizaXmlBackup(const QString& Cnpj, const QString& NotaFiscal, const QString& Modelo, const QString& Serie,
                          const QString& Cnf) {
  // Full paths only: the current folder of the process is never changed.
  const QDir pasta(CaminhoPrograma(QStringLiteral("\\nfe\\backup")));
  const QString numero = CompletaZeros(InteiroDoTexto(NotaFiscal).value_or(0), 9);
  const QString cnpj = SoNumeros(Cnpj);
  // The key's series (23-25) and random code (36-43), when the movement has them.
  // The series as the note takes it: a blank one, one of 0, or one that is no
  // number, goes out as series 1 (the NFC-e's and the NF-e's alike).
  const qint64 cnf = InteiroDoTexto(Cnf).value_or(0);
  const QString serieChave = CompletaZeros(std::max<qint64>(1, InteiroDoTexto(Serie).value_or(1)), 3);
  const QString cnfChave = cnf > 0 ? CompletaZeros(cnf, 8) : QString();
  for (const QString& nome : pasta.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
    if (nome.mid(25, 9) == numero && nome.mid(6, 14) == cnpj && nome.mid(20, 2) == Modelo &&
        nome.mid(22, 3) == serieChave && (cnfChave.isEmpty() || nome.mid(35, 8) == cnfChave))
      return nome;
  return QString();
}

void ContextoNFCe::SalvaXmlTemp(const QStringList& Linhas) {
  const QString arquivo = arquivoXmlTemp();
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  // The file only shows the last reply (the note's state is read from the reply
  // itself): a note is never stopped for it, the log tells that it is missing.
  if (const QString falha = FalhaAoGravarArquivo(arquivo, Linhas.join(QStringLiteral("\r\n")).toUtf8());
      !falha.isEmpty())
    GravaLog(QStringLiteral("NFCe"), QStringLiteral("Resposta da SEFAZ não gravada: ") + falha);
}

void ApagaXmlPasta(const QString& SubPasta) {
  QDir pasta(CaminhoPrograma(u'\\' + SubPasta));
  if (!pasta.exists()) return;
  for (const QString& nome : pasta.entryList({QStringLiteral("*.xml")}, QDir::Files)) pasta.remove(nome);
}

// The program's context's routines.
void GravaNotaDanfe(const QString& Empresa, const QString& Cliente, const QString& Numero) {
  ContextoPrograma().GravaNotaDanfe(Empresa, Cliente, Numero);
}
QString TestaXmlNFCe(const QString& Xml, bool MostraMotivo) {
  return ContextoPrograma().TestaXmlNFCe(Xml, MostraMotivo);
}
void RegistraDanfeNFCe(const QString& Empresa, const QString& Numero, const QStringList& Resposta) {
  ContextoPrograma().RegistraDanfeNFCe(Empresa, Numero, Resposta);
}
void GravaDanfeBackup(const QString& Arquivo, const QString& Empresa, const QString& Cliente, const QString& NotaFiscal,
                      const QString& Numero, const QString& Maquina) {
  ContextoPrograma().GravaDanfeBackup(Arquivo, Empresa, Cliente, NotaFiscal, Numero, Maquina);
}
void SalvaXmlTemp(const QStringList& Linhas) { ContextoPrograma().SalvaXmlTemp(Linhas); }
