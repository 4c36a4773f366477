/*
 * Works around the stored notes of a movement: asks the authority's service for its status, prints
 * a note again, mails its XML and exports the XML of a list. The steps share the flow, which gives
 * connection, names and session, and status and printing also use the component that KvNFCe()
 * returns. Messages pass through AvisaNFCe, so the same code runs with a user or unattended.
 * Printing and mailing read the danfe table by movement number and company, while the export reads
 * it by the recno of each listed line. The mail and the export take their file names from
 * NomeArquivoExportacao.
 */
#include "fiscal/nfce/NFCeServicos.h"
#include "platform/KvGravaArquivo.h"

#include <QRegularExpression>

#include <QDir>
#include <QFile>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfce/DanfeNFCe.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"

namespace nfcetela {

namespace {

// The text between the first opening tag and the following closing tag.
QString entreTags(const QString& xml, const QString& tag) {
  // The opening tag is matched whole and without attributes, so "mod" finds <mod> but not
  // <modFrete>, and a tag written with attributes is not found.
  const QString abre = u'<' + tag + u'>';
  const int i = xml.indexOf(abre);
  if (i < 0) return QString();
  // The content starts after the ">" and the closing tag is searched from there:
  // "<serie>1</serie>" gives "1". A missing closing tag gives empty text, not the rest of the
  // document.
  const int ini = i + abre.size();
  const int f = xml.indexOf(QStringLiteral("</") + tag + u'>', ini);
  return f < 0 ? QString() : xml.mid(ini, f - ini);
}

}  // namespace

QString AvisaNFCe(const FluxoNFCe& f, const QString& texto, const QString& titulo, const QString& tipo, TColor cor) {
  // Unattended, title and colour are dropped. Callers go ahead only on "SIM", so the "NAO"
  // returned for a question stops the action that asked.
  if (f.Silencioso()) {
    GravaLog(QStringLiteral("NFCe"), texto);
    return tipo == u"?" ? QStringLiteral("NAO") : QStringLiteral("OK");
  }
  return MostraMensagem(texto, titulo, tipo, 0, cor, 0, 0);
}

bool ErroCanalSeguro(const QString& erro) {
  // The words are compared in lower case, so "SSL" and "ssl" both match; the numeric code needs no
  // folding and is searched in the text as it came.
  const QString e = erro.toLower();
  return erro.contains(QLatin1String("12157")) || e.contains(QLatin1String("secure channel support")) ||
         e.contains(QLatin1String("ssl")) || e.contains(QLatin1String("tls")) ||
         e.contains(QLatin1String("certificate")) || e.contains(QStringLiteral("conexão segura"));
}

QString AjudaCanalSeguro(const QString& apelido, const QString& erro) {
  const QStringList linhas = {
      apelido + QStringLiteral(", erro ao consultar: ") + erro,
      QString(),
      QStringLiteral(">>A conexão segura com a Sefaz falhou na verificação indicada acima. Solicite a um TÉCNICO EM "
                     "INFORMÁTICA que confira:<<"),
      QStringLiteral("1º - Se a data, a hora e o fuso horário deste computador estão corretos;"),
      QStringLiteral("2º - Se o arquivo de autoridades certificadoras (CA) configurado para a NFC-e existe e está "
                     "atualizado;"),
      QStringLiteral("3º - Se o certificado digital da empresa está dentro da validade e com a senha correta."),
  };
  QString t;
  // Each line gets its CR LF, the last one included, so the text ends with a line break.
  for (const QString& l : linhas) t += l + QStringLiteral("\r\n");
  return t;
}

RespostaStatus ConsultaStatusSefaz(FluxoNFCe& f, bool clicado) {
  RespostaStatus r;
  TKvNFe& nfe = KvNFCe();
  TNFeStatusServico& st = *nfe.WebServices().StatusServico;
  QString erro;
  try {
    // The component is prepared only when the flow holds a movement's company; otherwise the query
    // uses the configuration the component already has.
    if (!f.Empresa.isEmpty()) PreparaNFCe(f.Empresa, f.Numero);
    r.Ok = st.ExecutarChamada();
    r.Mensagem = st.Mensagem;
  } catch (const EAbort&) {
    // Handlers are tried in order, so an abort has to be caught here first and passed on; the
    // caller then sees it as an abort and no error message is shown.
    throw;
  } catch (const std::exception& e) {
    erro = QString::fromUtf8(e.what()).trimmed();
    // An exception with blank text would leave the user without a reason, so the client's own
    // message takes its place.
    if (erro.isEmpty()) erro = st.Mensagem;
    r.Mensagem = erro;
  }
  // Read after the try block on purpose: code and answer are handed over after a failure too, and
  // the flow's Respostas is replaced in both cases.
  r.cStat = st.cStat;
  r.Retorno = st.RetornoServico;
  f.Respostas = r.Retorno;
  if (!erro.isEmpty()) {
    // A secure-channel failure gets the longer help in red, because its cause is usually on this
    // computer; other errors are told as they came.
    if (ErroCanalSeguro(erro))
      AvisaNFCe(f, AjudaCanalSeguro(f.Apelido(), erro), QStringLiteral("ERRO"), QStringLiteral("OK"), clRed);
    else AvisaNFCe(f, erro, QStringLiteral("Atenção"), QStringLiteral("OK"), clYellow);
  } else if (clicado) {
    AvisaNFCe(f, st.Mensagem, QStringLiteral("Atenção"), QStringLiteral("OK"), clYellow);
  }
  return r;
}

namespace {
// The company a movement's note is chosen in: the one given, else the movement
// the flow holds, else the flow's session's.
QString empresaDoFluxo(const FluxoNFCe& f, const QString& Empresa) {
  // Trimming serves only the test: text made of spaces counts as not given, but the value chosen
  // is returned untrimmed.
  if (!Empresa.trimmed().isEmpty()) return Empresa;
  if (!f.Empresa.trimmed().isEmpty()) return f.Empresa;
  return f.Sessao().Empresa;
}
}  // namespace

bool ImprimeDanfeMovimento(FluxoNFCe& f, const QString& empresa, const QString& numero, const QString& recno) {
  // The note of the movement's company (the flow's own when none is given):
  // the row chosen when one is, else the row of the movement's note.
  ParametrosSql valores{{QStringLiteral("n"), numero}, {QStringLiteral("e"), empresaDoFluxo(f, empresa)}};
  // The value for :r is added under the same condition that adds "recno=:r" to the SQL below; the
  // two must change together, or placeholders and values no longer match.
  if (!recno.isEmpty()) valores.append({QStringLiteral("r"), recno});
  // The columns are read by position further down: 0 the XML, 1 the key, 2 the state, 3 and 4 the
  // DPEC registration number and date. Changing the select list means changing those indexes.
  const QStringList r =
      nfce::PrimeiraLinhaSelect(f.Rede(),
                                QStringLiteral("select xmlx,danfe,autorizacao,nRegDPEC,DhRegDPEC from danfe where "
                                               "numero=:n and tiponfcnfe='NFC' and empresa=:e") +
                                    (recno.isEmpty() ? QString() : QStringLiteral(" and recno=:r")) +
                                    nfce::OrdemDasNotasDoMovimento() + QStringLiteral(" limit 1"),
                                valores)
          .Textos;
  // When no row is found the list is empty and value() gives empty text, so a movement without a
  // note and a note without XML or key end in the same message.
  if (r.value(0).isEmpty() || r.value(1).isEmpty()) {
    AvisaNFCe(f, f.Apelido() + QStringLiteral(", para imprimir envie a Nota Fiscal."), QStringLiteral("Atenção"),
              QStringLiteral("OK"), clRed);
    return false;
  }
  // The state is looked up inside one joined text, and every text contains the empty one, so an
  // empty state has to be ruled out first. With another state, such as "Pendente Autorização", the
  // user is asked; unattended the answer is "NAO" and nothing is printed.
  const QString estado = r.value(2);
  if (!(!estado.isEmpty() && QStringLiteral("Autorizado,Cancelada,FSDA,DPEC").contains(estado)) &&
      AvisaNFCe(
          f,
          f.Apelido() +
              QStringLiteral(", o danfe selecionando possivelmente está sem autorização, deseja realmente imprimir ?"),
          QStringLiteral("Responda-me"), QStringLiteral("?"), clYellow) != u"SIM")
    return false;
  TKvNFe& nfe = KvNFCe();
  TKvNFeDANFCe& danfe = DanfeNFCe();
  // Emptying the list first leaves the chosen note as the one to print. Loading comes before the
  // DANFE settings are touched, so an exception here leaves nothing to restore.
  nfe.NotasFiscais().Clear();
  nfe.NotasFiscais().LoadFromString(r.value(0));
  // The DANFE object outlives this call, so the two settings changed for this printing are kept
  // here and put back at the end.
  const QString protocolo = danfe.ProtocoloTexto;
  const bool previa = danfe.MostraPreview;
  // The DPEC registration stands in for the protocol only when both number and date are there; for
  // instance "123" and "01/02/2020" print as "123 01/02/2020".
  if (!r.value(3).trimmed().isEmpty() && !r.value(4).isEmpty())
    danfe.ProtocoloTexto = r.value(3).trimmed() + u' ' + r.value(4);
  danfe.MostraPreview = true;
  bool impresso = true;
  // The error is told and swallowed here so that control reaches the two restoring lines below;
  // letting it pass would leave the preview switched on for later printings.
  try {
    nfe.NotasFiscais().Imprimir();
  } catch (const std::exception& e) {
    impresso = false;
    AvisaNFCe(f, f.Apelido() + QStringLiteral(", erro ao imprimir NFCE: \r\n") + QString::fromUtf8(e.what()),
              QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
  }
  danfe.MostraPreview = previa;
  danfe.ProtocoloTexto = protocolo;
  return impresso;
}

int SegurancaEmail(const QString& protocolo) { return ModoTlsEmail(protocolo); }

// Builds the body by plain concatenation, taking series, number, key and protocol from the XML
// with entreTags. A tag that is not found leaves its brackets empty and does not stop the mail.
QString CorpoEmailNFCe(const QString& assunto, const QString& xml, const QString& razao, const QString& cnpj,
                       const QString& endereco) {
  auto h = [](const QString& t) { return t.toHtmlEscaped(); };
  QString qr = endereco;
  // Removes the CDATA wrapping, 9 characters in front and the 3 of "]]>" behind, hence 12:
  // "<![CDATA[abc]]>" has 15 characters, and 3 are taken from position 9, giving "abc".
  if (qr.startsWith(QLatin1String("<![CDATA["))) qr = qr.mid(9, qr.size() - 12);
  // Undone before h() escapes the address again; otherwise "&amp;" would become "&amp;amp;" and
  // the link would carry wrong parameters.
  qr.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return QStringLiteral("<html><body><p>Esta mensagem refere-se a ") + h(assunto) +
         QStringLiteral(" de serie/número [") + h(entreTags(xml, QStringLiteral("serie"))) + u'/' +
         h(entreTags(xml, QStringLiteral("nNF"))) + QStringLiteral("] emitida para:</p>") +
         QStringLiteral("<p>Razão Social: ") + h(razao) + QStringLiteral("</p>") + QStringLiteral("<p>CNPJ: ") +
         h(cnpj) + QStringLiteral("</p><br>") +
         QStringLiteral(
             "<p>Para verificar a autorização da SEFAZ referente à nota acima mencionada, acesse o sitio "
             "<a href=\"") +
         h(qr) + QStringLiteral("\">") + h(qr) + QStringLiteral("</a></p><br>") +
         QStringLiteral("<p>Chave de acesso: [") + h(entreTags(xml, QStringLiteral("chNFe"))) +
         QStringLiteral("]</p>") + QStringLiteral("<p>Protocolo: [") + h(entreTags(xml, QStringLiteral("nProt"))) +
         QStringLiteral("]</p><br>") +
         QStringLiteral(
             "<p>Este e-mail foi enviado pelo Sistema de Nota Fiscal Eletrônica (NF-e) da Kelvor "
             "Sistemas</p></body></html>");
}

// Walks the movement's notes in their order, passes over rows without XML or a usable name, and
// tries to send only the first usable one. Once the attachment step is reached, the function ends
// with that row, whether the mail goes or fails.
bool EnviaEmailNFCe(FluxoNFCe& f, const QString& empresa, const QString& numero) {
  const QString destino = f.Doc.EdtClienteEmail.trimmed();
  if (destino.isEmpty()) {
    AvisaNFCe(f, f.Apelido() + QStringLiteral(", o e-mail do destinatário não está configurado. "),
              QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    return false;
  }
  const QString sql = QStringLiteral("select xmlx,danfe from danfe where numero=") + EntreAspas(numero) +
                      QStringLiteral(" and tiponfcnfe='NFC' and empresa=") + EntreAspas(empresaDoFluxo(f, empresa));
  TZQuery consulta(f.Rede());
  // The movement's note first: not an earlier one the authority did not authorise.
  consulta.SQL.SetText(sql + nfce::OrdemDasNotasDoMovimento());
  consulta.Open();
  bool guardada = false;
  for (; !consulta.Eof(); consulta.Next()) {
    const QString xml = consulta.FieldByName(QStringLiteral("xmlx"))->AsString();
    const QString danfe = consulta.FieldByName(QStringLiteral("danfe"))->AsString();
    const QString nome = NomeArquivoExportacao(danfe);
    if (xml.isEmpty() || nome.isEmpty()) continue;
    // Set before the account is checked, so that an incomplete account does not also bring the
    // closing message that the note must be sent first.
    guardada = true;
    const ContaEmail g = LeContaEmail(f.Rede());
    // The account's port as stored (the reader gives 25 for a blank one).
    const bool semPorta =
        kvschema::Valor(f.Rede(), QStringLiteral("select emailporta from configgeral limit 0,1")).trimmed().isEmpty();
    if (g.Conta.isEmpty() || g.Senha.isEmpty() || g.Servidor.isEmpty() || semPorta || g.Protocolo.isEmpty()) {
      AvisaNFCe(f, f.Apelido() + QStringLiteral(", preencha os dados de E-mail na configuração geral do sistema."),
                QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
      continue;
    }
    // The attachment: the stored XML under the key's own name in the working folder.
    const QString pasta = CaminhoPrograma(QStringLiteral("\\nfe"));
    QDir().mkpath(pasta);
    const QString anexo = QDir(pasta).filePath(nome);
    // A failed write ends the function before the message is built, so no mail leaves without its
    // attachment.
    if (!GravaArquivoInteiro(anexo, xml.toUtf8())) {
      AvisaNFCe(f, f.Apelido() + QStringLiteral(", não foi possível gravar o anexo ") + anexo,
                QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
      return false;
    }
    MensagemEmail e;
    // Model 65 is the NFC-e, model 55 the NF-e. Only the NFC-e carries the qrCode tag read here,
    // so for another model subject and link stay empty.
    const bool nfce = entreTags(xml, QStringLiteral("mod")) == u"65";
    e.Assunto = nfce ? QStringLiteral("Nota Fiscal de Consumidor Eletrônica") : QString();
    const QString corpo = CorpoEmailNFCe(e.Assunto, xml, f.Doc.EdtClienteRazaoSocial, f.Doc.EdtClienteCnpj,
                                         nfce ? entreTags(xml, QStringLiteral("qrCode")) : QString());
    e.Anexos = {QDir(pasta).filePath(nome)};
    e.TempoLimite = 60;
    e.Seguranca = ModoTlsEmail(g.Protocolo);
    // The account is both login and sender, while replies go to the address of the session's
    // signature.
    e.Usuario = e.Remetente = g.Conta;
    e.Senha = g.Senha;
    e.Para = destino;
    e.ResponderPara = e.NomeRemetente = f.Sessao().EmailAssinatura;
    e.Porta = g.Porta;
    e.Servidor = g.Servidor;
    e.ExcecaoServidor = g.ExcecaoServidor;
    e.ExcecaoSha256 = g.ExcecaoSha256;
    e.Html = {corpo};
    e.Texto = {corpo};
    if (!f.Silencioso())
      MostraProgresso(QString(), QStringLiteral("andamento"), QStringLiteral("Enviando e-mail..."), 0, 0);
    const ResultadoEmail r = EnviaMensagemEmail(e);
    const QString status = r.Status;
    const bool ok = r.Enviado;
    // The progress window is closed before the result is looked at, so it does not stay open
    // behind the message on either path.
    if (!f.Silencioso()) MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
    if (!ok) {
      AvisaNFCe(f, f.Apelido() + QStringLiteral(", envio do e-mail falhou! ") + status, QStringLiteral("Atenção"),
                QStringLiteral("OK"), clRed);
      return false;
    }
    AvisaNFCe(f, f.Apelido() + QStringLiteral(", e-mail enviado com sucesso!"), QStringLiteral("Atenção"),
              QStringLiteral("OK"), clGreen);
    return true;
  }
  // Reached when no row led to a sending attempt; the message is only for the case where no row
  // had both XML and a file name.
  if (!guardada)
    AvisaNFCe(f, f.Apelido() + QStringLiteral(", primeiro envie a NFe."), QStringLiteral("Atenção"),
              QStringLiteral("OK"), clRed);
  return false;
}

QString NomeArquivoExportacao(const QString& danfe) {
  static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9_-]+$"));
  const QString d = danfe.trimmed();
  // The value is trimmed before the test, since "$" would also accept a line break at the end.
  // "1234-nfe" passes and gives "1234-nfe.xml".
  if (simples.match(d).hasMatch()) return d + QStringLiteral(".xml");
  // A value that would name another folder (or a device) is no file name here:
  // only the digits of its key.
  const QString digitos = SoNumeros(d.left(44));
  // "../12" fails the test above and gives "12-nfe.xml", which stays inside the target folder.
  // Callers must treat an empty result as no file, as both callers here do.
  return digitos.isEmpty() ? QString() : digitos + QStringLiteral("-nfe.xml");
}

QString TextoNotasSemXml(const QStringList& Notas) {
  // The caller appends the result without a test, so no notes must give empty text. With "12" and
  // "15" the plural sentence lists "12, 15"; the line breaks in front set it apart from the
  // message it follows.
  if (Notas.isEmpty()) return {};
  if (Notas.size() == 1)
    return QStringLiteral("\r\n\r\nA nota ") + Notas.front() +
           QStringLiteral(" não tem o XML gravado e não foi exportada: gere o XML dela e exporte de novo !");
  return QStringLiteral("\r\n\r\nAs notas ") + Notas.join(QStringLiteral(", ")) +
         QStringLiteral(" não têm o XML gravado e não foram exportadas: gere o XML delas e exporte de novo !");
}

int ExportaXmlLista(FluxoNFCe& f) {
  const int n = f.Lista.Quantidade();
  if (n == 0) {
    AvisaNFCe(f, f.Apelido() + QStringLiteral(", não existem Notas Fiscais para gerar XML !!!"),
              QStringLiteral("Atenção"), QStringLiteral("?"), clRed);
    return -1;
  }
  // Unattended, this question is answered "NAO", so the export ends here before a folder or file
  // is created.
  if (AvisaNFCe(f,
                f.Apelido() + QStringLiteral(", deseja gerar XML de [") + QString::number(n) +
                    QStringLiteral("] registro(s) selecionado(s) ? ?"),
                QStringLiteral("Responda-me"), QStringLiteral("?"), clYellow) != u"SIM")
    return -1;
  const QString pasta = CaminhoPrograma(QStringLiteral("\\xml\\contabilidade"));
  if (!QDir().mkpath(pasta)) {
    AvisaNFCe(f, f.Apelido() + QStringLiteral(", não foi possível criar a pasta ") + pasta, QStringLiteral("Atenção"),
              QStringLiteral("OK"), clRed);
    return -1;
  }
  const bool janela = !f.Silencioso();
  if (janela) MostraProgresso(QStringLiteral("Gerando XML..."), QStringLiteral("criar"), QString(), -1, n);
  int gravados = 0;
  // Two separate lists, because the outcomes differ for the user: a file that could not be written
  // is named by file, a note without XML by its number.
  QStringList falhas, semXml;
  for (int i = 0; i < n; ++i) {
    const LinhaRegistro& l = f.Lista.Linha(i);
    const QString nome = NomeArquivoExportacao(l.Danfe);
    // A line without number or without a usable file name is passed over and enters neither the
    // count nor the two lists.
    if (!l.NotaFiscal.trimmed().isEmpty() && !nome.isEmpty()) {
      const QStringList x = kvschema::Linha(f.Rede(), QStringLiteral("select xmlx_cancelado,xmlx from danfe where "
                                                                     "recno=") +
                                                          EntreAspas(l.Recno));
      // Column 0 is the cancelled XML and wins when filled. If the row is no longer there both
      // values are empty, and the note counts as one without XML.
      const QString xml = x.value(0).isEmpty() ? x.value(1) : x.value(0);
      // No file for a note without its XML stored: an empty one would pass
      // for the note's (and replace the one an earlier export wrote).
      if (xml.trimmed().isEmpty()) semXml << l.NotaFiscal.trimmed();
      else if (GravaArquivoInteiro(QDir(pasta).filePath(nome), xml.toUtf8())) ++gravados;
      else falhas << nome;
    }
    // Outside the condition, so lines passed over advance the progress too and it reaches n.
    if (janela) MostraProgresso(QString(), QStringLiteral("andamento"), l.NotaFiscal, 1, n);
  }
  if (janela) MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
  const QString semXmlTexto = TextoNotasSemXml(semXml);
  // The outcomes are tested from worst to mildest and one message is shown: failed writes first,
  // then nothing written for lack of XML, then the normal end. The notes without XML are named in
  // each of them.
  if (!falhas.isEmpty()) {
    AvisaNFCe(f,
              f.Apelido() + QStringLiteral(", não foi possível gravar: ") + falhas.join(QStringLiteral(", ")) +
                  semXmlTexto,
              QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    return gravados;
  }
  if (gravados == 0 && !semXml.isEmpty()) {
    AvisaNFCe(f, f.Apelido() + QStringLiteral(", nada foi exportado.") + semXmlTexto, QStringLiteral("Atenção"),
              QStringLiteral("ERRO"), clRed);
    return gravados;
  }
  // With 5 files written and 1 note without XML, the folder is still told, but under the warning
  // title and in red.
  AvisaNFCe(f,
            f.Apelido() + QStringLiteral(", Arquivo XML gerado na pasta ") + QDir::toNativeSeparators(pasta) +
                semXmlTexto,
            semXml.isEmpty() ? QStringLiteral("Sucesso") : QStringLiteral("Atenção"), QStringLiteral("OK"),
            semXml.isEmpty() ? clGreen : clRed);
  return gravados;
}

QString RespostaDoResultado(TKvNFe& Nfe) {
  const TWebServices& w = Nfe.WebServices();
  // The casts give both branches the common base type, which the conditional needs to bind one
  // reference. The choice looks only at whether the batch result has text: if that text is
  // unreadable, the result is empty and the send's answer is not used instead.
  const TNFeWebService& s = !w.RetRecepcao->RetornoServico.isEmpty()
                                ? static_cast<const TNFeWebService&>(*w.RetRecepcao)
                                : static_cast<const TNFeWebService&>(*w.Recepcao);
  return s.RespostaIlegivel ? QString() : s.RetornoServico;
}

QString RespostaDaConsulta(TKvNFe& Nfe) {
  const TNFeConsulta& c = *Nfe.WebServices().Consulta;
  return c.RespostaIlegivel ? QString() : c.RetornoServico;
}

}  // namespace nfcetela
