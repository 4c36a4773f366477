// The DANFE's print, the XML export for the accountant and the e-mail of the
// note's XML.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/core/FrmVariaveis.h"
#include "platform/KvGravaArquivo.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/nfce/NFCeContingencia.h"
#include "fiscal/nfce/NFCeServicos.h"
#include "fiscal/nfe/DanfeNFe.h"
#include "fiscal/nfe/NfeBoletos.h"
#include "fiscal/nfe/NfeEmissaoRegras.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"

namespace nfetela {

// The reference is to a static that lives as long as the process, so assigning through it changes
// the portal for each e-mail body EnviaEmailNFe builds afterwards.
QString& FluxoNFe::PortalNFe() {
  static QString portal = QStringLiteral("https://www.nfe.fazenda.gov.br/portal");
  return portal;
}

QString& FluxoNFe::NomeFabricante() {
  static QString nome = QStringLiteral("Kelvor Sistemas");
  return nome;
}

namespace {

// Empty when written, else why not.
QString gravaSaida(const QString& arquivo, const QString& texto) {
  // The folder comes first because opening a file for writing does not create missing directories;
  // mkpath also succeeds when the folder already exists.
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  return FalhaAoGravarArquivo(arquivo, texto.toUtf8());
}

}  // namespace

// Returns true only when Imprimir came back without an exception. A refusal, a "no" from the user
// or a failure gives false after its message or question, while an EAbort goes on to the caller.
bool FluxoNFe::ImprimirDanfe() {
  ConfigurarComponenteNFe();
  ParametrosSql p{{QStringLiteral("numero"), Doc.EdtNumeroDocumento}, {QStringLiteral("empresa"), EmpresaDaNota()}};
  const QString condicao = QStringLiteral(" and empresa=:empresa");
  // The columns are read by position below: 0 the XML, 1 the file name, 2 the status, 3 and 4 the
  // DPEC number and moment. With several rows for the movement, the one with the lowest recno is
  // printed. QStringList::value gives an empty string for a position that is not there, so a short
  // result ends in the refusal below.
  const QStringList l = sql::Linha(
      rede_,
      QStringLiteral("select xmlx,danfe,autorizacao,nregdpec,dhregdpec from danfe where numero=:numero and "
                     "tiponfcnfe='NFE'") +
          condicao +
          QStringLiteral(" order by recno limit 0,1"),
      p);
  const QString nome = NomeArquivoSeguro(l.value(1));
  if (l.value(0).trimmed().isEmpty() || nome.isEmpty()) {
    Mensagem(Msg(QStringLiteral(", para imprimir envie a Nota Fiscal.")), QStringLiteral("Atenção"),
             QStringLiteral("OK"));
    return false;
  }
  // Both names are fixed and shared by all prints, so a file left by an earlier note would
  // otherwise pass for this one's. They go only once this note is known to have an XML and a
  // usable name.
  QFile::remove(CaminhoPrograma(QStringLiteral("\\xmlrel.xml")));
  QFile::remove(CaminhoPrograma(QStringLiteral("\\boletorel.pdf")));
  // Emptied so that a count of 0 further down can only mean that this XML gave no note.
  nfe_->NotasFiscais().Clear();
  const QString copia = CaminhoPrograma(QStringLiteral("\\nfe\\") + nome + QStringLiteral(".xml"));
  // The component reads the note from this copy.
  if (const QString falha = gravaSaida(copia, l.value(0)); !falha.isEmpty()) {
    Mensagem(Msg(QStringLiteral(", o DANFE não foi impresso: ") + falha), QStringLiteral("Atenção"),
             QStringLiteral("OK"));
    return false;
  }
  // A read failure is kept here and told only after the question about the authorisation, together
  // with the check of the note count.
  QString falhaLeitura;
  try {
    nfe_->NotasFiscais().LoadFromFile(copia);
  } catch (const EAbort&) {
    // This handler stands before the general one so that an abort leaves the method as it is and
    // does not become a failure text.
    throw;
  } catch (const std::exception& e) {
    falhaLeitura = QString::fromUtf8(e.what()).trimmed();
  }
  // The copy served the load alone, so it goes whether the load worked or left a text in
  // falhaLeitura.
  QFile::remove(copia);
  // The XML the preview's e-mail attaches.
  if (const QString falha = gravaSaida(CaminhoPrograma(QStringLiteral("\\xmlrel.xml")), l.value(0)); !falha.isEmpty())
    Mensagem(Msg(QStringLiteral(", o XML não irá anexo ao e-mail do DANFE: ") + falha), QStringLiteral("Atenção"),
             QStringLiteral("OK"));
  // The option belongs to the shared DANFE component and outlives this call, hence the clearing on
  // the returns below; left set, it would be there for the next note printed.
  danfe_->Opcoes.ProtocoloTexto = ProtocoloDpec(l.value(3), l.value(4));
  AnexaBoletosDaNota();
  // The question is put only when the stored status does not allow printing by itself; an answer
  // other than "SIM" cancels the print.
  if (!ImprimeSemPerguntar(l.value(2)) &&
      Mensagem(Msg(QStringLiteral(", o danfe selecionando possivelmente está sem autorização, deseja realmente "
                                  "imprimir ?")),
               QStringLiteral("Responda-me"), QStringLiteral("?")) != u"SIM") {
    danfe_->Opcoes.ProtocoloTexto.clear();
    return false;
  }
  if (nfe_->NotasFiscais().Count() == 0) {
    // The stored XML is no note the DANFE can be made of: said, not passed over.
    Mensagem(Msg(QStringLiteral(", o XML gravado desta nota não pôde ser lido, o DANFE não foi impresso") +
                 (falhaLeitura.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + falhaLeitura)),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    danfe_->Opcoes.ProtocoloTexto.clear();
    return false;
  }
  try {
    nfe_->NotasFiscais().Imprimir();
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    Mensagem(Msg(QStringLiteral(", o DANFE não foi impresso: ") + QString::fromUtf8(e.what())),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    danfe_->Opcoes.ProtocoloTexto.clear();
    return false;
  }
  danfe_->Opcoes.ProtocoloTexto.clear();
  return true;
}

void FluxoNFe::AnexaBoletosDaNota() {
  // The slips of the note's movement's marked receivables go with its XML.
  const BoletosDaNota b =
      GeraBoletosDaNota(Doc.EdtNumeroDocumento.isEmpty() ? Numero : Doc.EdtNumeroDocumento, EmpresaDaNota());
  // A warning about the slips is only shown; the caller goes on with the print.
  if (!b.Aviso.isEmpty())
    Mensagem(Msg(QStringLiteral(", os boletos não foram gerados para o e-mail da nota: ") + b.Aviso),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
}

// Returns -1 when the list is empty or the user declines, else the number of files written, which
// may be 0. Of 5 rows with one lacking its fiscal number, one without XML and one failed write, 2
// are written and the progress still reaches 5.
int FluxoNFe::ExportarXml(const std::function<void(int)>& progresso) {
  const int n = Lista.Quantidade();
  if (n == 0) {
    Mensagem(Msg(QStringLiteral(", não existem Nota Fiscal para gerar XML !!!")), QStringLiteral("Atenção"),
             QStringLiteral("?"));
    return -1;
  }
  if (Mensagem(Msg(QStringLiteral(", deseja gerar XML de [") + QString::number(n) +
                   QStringLiteral("] registro(s) selecionado(s) ? ?")),
               QStringLiteral("Responda-me"), QStringLiteral("?")) != u"SIM")
    return -1;
  const QString pasta = CaminhoPrograma(QStringLiteral("\\xml\\contabilidade"));
  QDir().mkpath(pasta);
  int gravados = 0;
  QStringList falhas, semXml;
  for (int i = 0; i < n; ++i) {
    const LinhaRegistro& l = Lista.Linha(i);
    // A row without a fiscal number or a usable file name is passed over and enters neither falhas
    // nor semXml.
    const QString nome = NomeArquivoSeguro(l.Danfe);
    if (!l.NotaFiscal.trimmed().isEmpty() && !nome.isEmpty()) {
      const QStringList x = sql::Linha(rede_, QStringLiteral("select xmlx_cancelado,xmlx from danfe where recno=:recno"),
                                       {{QStringLiteral("recno"), l.Recno}});
      // The cancelled note's XML takes precedence; the plain one is used when there is none.
      const QString xml = x.value(0).isEmpty() ? x.value(1) : x.value(0);
      // No file for a note without its XML stored: an empty one would pass
      // for the note's (and replace the one an earlier export wrote).
      if (xml.trimmed().isEmpty())
        semXml << l.NotaFiscal.trimmed();
      else if (const QString falha = gravaSaida(QDir(pasta).filePath(nome + QStringLiteral(".xml")), xml);
               falha.isEmpty())
        ++gravados;
      else falhas << falha;
    }
    // Called for skipped and failed rows too, counting from 1, so the last call carries n.
    if (progresso) progresso(i + 1);
  }
  const QString semXmlTexto = nfcetela::TextoNotasSemXml(semXml);
  // Write failures decide the message first, with the number that did succeed; notes without XML
  // are added to whichever message is shown.
  if (!falhas.isEmpty()) {
    Mensagem(Msg(QStringLiteral(", %1 XML gerado(s) na pasta %2, mas ").arg(gravados).arg(pasta) +
                 falhas.join(QStringLiteral("; ")) + semXmlTexto),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    return gravados;
  }
  if (gravados == 0 && !semXml.isEmpty()) {
    Mensagem(Msg(QStringLiteral(", nada foi exportado.") + semXmlTexto), QStringLiteral("Atenção"),
             QStringLiteral("ERRO"));
    return gravados;
  }
  Mensagem(Msg(QStringLiteral(", Arquivo XML gerado na pasta ") + pasta + semXmlTexto),
           semXml.isEmpty() ? QStringLiteral("Sucesso") : QStringLiteral("Atenção"), QStringLiteral("OK"));
  return gravados;
}

bool FluxoNFe::EnviaEmailNFe() {
  // Returns false so that both address checks can show the message and leave in one statement.
  const auto semEmail = [this] {
    Mensagem(Msg(QStringLiteral(", o e-mail do destinatário não está configurado. ")), QStringLiteral("Atenção"),
             QStringLiteral("OK"));
    return false;
  };
  if (Doc.EdtClienteEmail.trimmed().isEmpty()) return semEmail();
  // The note of the row chosen in the list goes to its own recipient, not the
  // movement the screen was opened on.
  if (Lista.Atual >= 0 && Lista.Atual < Lista.Quantidade() && !CarregarNotaSelecionada()) return false;
  // Read again because loading the chosen row may have put another recipient in Doc; the check
  // above saw the one from before.
  const QString destino = Doc.EdtClienteEmail.trimmed();
  if (destino.isEmpty()) return semEmail();
  ParametrosSql p{{QStringLiteral("numero"), Doc.EdtNumeroDocumento}, {QStringLiteral("empresa"), EmpresaDaNota()}};
  const QString condicao = QStringLiteral(" and empresa=:empresa");
  const QList<QStringList> linhas =
      sql::Linhas(rede_, QStringLiteral("select xmlx,danfe from danfe where numero=:numero and tiponfcnfe='NFE'") +
                             condicao +
                             QStringLiteral(" order by recno"),
                  p);
  // Set once a row has both XML and name, so the closing "primeiro envie a NFe" is not shown when
  // the obstacle was the e-mail account.
  bool guardada = false;
  for (const QStringList& l : linhas) {
    const QString xml = l.value(0), nome = NomeArquivoSeguro(l.value(1));
    if (xml.isEmpty() || nome.isEmpty()) continue;
    guardada = true;
    const ContaEmail g = LeContaEmail(rede_);
    if (g.Conta.isEmpty() || g.Senha.isEmpty() || g.Servidor.isEmpty() || g.Porta.isEmpty() ||
        g.Protocolo.isEmpty()) {
      Mensagem(Msg(QStringLiteral(", preencha os dados de E-mail na configuração geral do sistema.")),
               QStringLiteral("Atenção"), QStringLiteral("OK"));
      continue;
    }
    const QString anexo = CaminhoPrograma(QStringLiteral("\\nfe\\") + nome + QStringLiteral(".xml"));
    if (const QString falha = gravaSaida(anexo, xml); !falha.isEmpty()) {
      Mensagem(Msg(QStringLiteral(", o e-mail não foi enviado: ") + falha), QStringLiteral("Atenção"),
               QStringLiteral("OK"));
      return false;
    }
    // Done before the body is built, which reads Doc's recipient name and CNPJ. The address is
    // already copied in destino, so this load cannot change where the message goes.
    CarregarXmlNota(xml);
    MensagemEmail e;
    e.Assunto = QStringLiteral("Nota Fiscal Eletrônica");
    const QString corpo =
        CorpoEmailNFe(xml, Doc.EdtClienteRazaoSocial, Doc.EdtClienteCnpj, PortalNFe(), NomeFabricante());
    e.Anexos = {anexo};
    e.TempoLimite = 60;
    e.Seguranca = ModoTlsEmail(g.Protocolo);
    // The account is both login and sender, while replies go to the session's signature address
    // set below.
    e.Usuario = e.Remetente = g.Conta;
    e.Senha = g.Senha;
    e.Para = destino;
    e.ResponderPara = e.NomeRemetente = sessao_.EmailAssinatura;
    e.Porta = g.Porta;
    e.Servidor = g.Servidor;
    e.ExcecaoServidor = g.ExcecaoServidor;
    e.ExcecaoSha256 = g.ExcecaoSha256;
    e.Html = {corpo};
    e.Texto = {corpo};
    StatusBarra = QStringLiteral("Enviando e-mail...");
    const ResultadoEmail r = EnviaMensagemEmail(e);
    StatusBarra.clear();
    if (!r.Enviado) {
      Mensagem(Msg(QStringLiteral(", envio do e-mail falhou! ") + r.Status), QStringLiteral("Atenção"),
               QStringLiteral("OK"));
      return false;
    }
    // The message holds only the attachment's path, so the file has to stay until the sending has
    // returned.
    QFile::remove(anexo);
    Mensagem(Msg(QStringLiteral(", e-mail enviado com sucesso!")), QStringLiteral("Sucesso"), QStringLiteral("OK"));
    // One call sends one e-mail: the first row with XML and name ends the loop.
    return true;
  }
  if (!guardada)
    Mensagem(Msg(QStringLiteral(", primeiro envie a NFe.")), QStringLiteral("Atenção"), QStringLiteral("OK"));
  return false;
}

void InstalaImpressaoDanfeNFeContingencia() {
  nfcetela::DefineImpressaoDanfeNFe([](TNFe& nota, const QString& empresa, const QString& protocolo, QString* erro) {
    // Each print gets its own FluxoNFe, apart from an open screen's. The company is set before
    // LeIni and the component configured after it; danfe refers into f and is valid only inside
    // this call.
    FluxoNFe f;
    f.Empresa = empresa;
    f.LeIni();
    f.ConfigurarComponenteNFe();
    TKvNFeDANFeRL& danfe = f.DanfeNFe();
    danfe.Opcoes.ProtocoloTexto = protocolo;
    try {
      // Prints the note handed over in memory, with no query or question here; a failure goes to
      // *erro, which may be null, and the caller gets false.
      danfe.ImprimirDANFE(&nota);
    } catch (const EAbort&) {
      throw;
    } catch (const std::exception& e) {
      if (erro) *erro = QString::fromUtf8(e.what());
      return false;
    }
    return true;
  });
}

}  // namespace nfetela
