/*
 * Turns a mail request into a sent message and a row of table email. The request goes through in a
 * fixed order: pick the account, refuse an incomplete one, choose the body, send, and only after a
 * successful send write the row. A template file is tried when there are no pictures, and the
 * generated page serves in the other cases. InstalaEmailHtml must run before the generic routine
 * can reach this code.
 */
#include "organizer/EmailHtml.h"

#include <QFile>
#include <QStringDecoder>
#include <QVariant>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/KvConnect.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "reports/PrGenRegras.h"

QStringList CorpoEmailHtml(const QString& Titulo, int Imagens) {
  // The title is escaped, so a "<" typed in it stays text. With two pictures the body refers to
  // cid:IMAGE1 and cid:IMAGE2, numbered from 1; with none only the credit line stands in it.
  QStringList l{QStringLiteral("<html>"), QStringLiteral("<head>"),
                QStringLiteral("<title>") + Titulo.toHtmlEscaped() + QStringLiteral("</title>"),
                QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"),
                QStringLiteral("</head>"), QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\">")};
  for (int n = 1; n <= Imagens; ++n)
    l << QStringLiteral("<p class=MsoNormal><img width=816 height=1056 id=\"Imagem_x0020_3\"")
      << QStringLiteral("src=\"cid:IMAGE%1\"><o:p></o:p></p>").arg(n);
  l << QStringLiteral("    <td>") << prgen::CreditoHtml() << QStringLiteral("    </td>") << QStringLiteral("</body>")
    << QStringLiteral("</html>");
  return l;
}

QStringList LeArquivoHtml(const QString& Arquivo) {
  QFile f(Arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString t = utf8.decode(b);
  // One invalid UTF-8 sequence makes the whole file be read again as Latin-1, so the two encodings
  // are not mixed within one text.
  if (utf8.hasError()) t = QString::fromLatin1(b);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t.split(u'\n');
}

bool EnviaEmailHtmlOrganizador(const SessaoPrograma& Sessao, const PedidoEmailHtml& p) {
  TZConnection* rede = Sessao.Rede;
  const ContaEmail guardada = LeContaEmail(rede);
  ContaEmail c = guardada;
  // A request with an account replaces all five fields together. A field it leaves blank is not
  // filled from the shop's account but refused by the test below.
  if (!p.Conta.isEmpty()) {
    c.Conta = p.Conta;
    c.Senha = p.Senha;
    c.Servidor = p.Servidor;
    c.Porta = p.Porta;
    c.Protocolo = p.Protocolo;
  }
  if (c.Conta.trimmed().isEmpty() || c.Senha.isEmpty() || c.Servidor.trimmed().isEmpty() ||
      c.Porta.trimmed().isEmpty() || c.Protocolo.trimmed().isEmpty()) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", preencha os dados de E-mail na configuração geral do sistema."),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  QStringList corpo;
  // The stock folder's template comes before the general one and the first that exists ends the
  // search. With pictures the templates are skipped, because the generated body carries the cid
  // references.
  if (p.Imagens.isEmpty()) {
    for (const char* modelo : {"\\estoque\\email.htm", "\\email.htm"}) {
      const QString arquivo = CaminhoPrograma(QLatin1String(modelo));
      if (QFile::exists(arquivo)) {
        corpo = LeArquivoHtml(arquivo);
        break;
      }
    }
  }
  // Also reached when a template exists but could not be opened, since LeArquivoHtml then gives no
  // lines.
  if (corpo.isEmpty()) corpo = CorpoEmailHtml(p.Titulo, int(p.Imagens.size()));
  MensagemEmail m;
  m.Anexos = p.Anexos;
  m.Imagens = p.Imagens;
  m.Texto = m.Html = corpo;
  m.Referencia1 = p.Referencia1;
  m.Referencia2 = p.Referencia2;
  m.Servidor = c.Servidor.trimmed();
  m.Porta = c.Porta.trimmed().isEmpty() ? QStringLiteral("25") : c.Porta.trimmed();
  m.NomeRemetente = m.ResponderPara = EmailAssinaturaLogado;
  m.Remetente = m.Usuario = c.Conta.trimmed();
  m.Senha = c.Senha;
  m.Para = p.Destino;
  m.Copia = p.Copia;
  m.Assunto = p.Assunto;
  m.Seguranca = ModoTlsEmail(c.Protocolo);
  m.TempoLimite = 60;
  // The certificate exception comes from the stored account even when the request brought its own
  // server.
  m.ExcecaoServidor = guardada.ExcecaoServidor;
  m.ExcecaoSha256 = guardada.ExcecaoSha256;
  const ResultadoEmail r = EnviaMensagemEmail(m);
  // A failed send leaves no row in table email.
  if (!r.Enviado) {
    MostraAlerta(QStringLiteral("envio de email falhou !!!\n") + r.Status, 5);
    return false;
  }
  TZQuery q(rede);
  q.SQL.SetText(QStringLiteral("insert into email (numero,datahora,usuario,assinatura,assunto,destino,copia,corpo) "
                               "values (:numero,now(),:usuario,:assinatura,:assunto,:destino,:copia,:corpo)"));
  // The short fields are cut to fixed lengths before the insert; the body is stored whole, its
  // lines joined by CR LF.
  q.ParamByName(QStringLiteral("numero"))->SetAsString(p.Numero.left(20));
  q.ParamByName(QStringLiteral("usuario"))->SetAsString(Sessao.Apelido().left(40));
  q.ParamByName(QStringLiteral("assinatura"))->SetAsString(EmailAssinaturaLogado.left(100));
  q.ParamByName(QStringLiteral("assunto"))->SetAsString(p.Assunto.left(100));
  q.ParamByName(QStringLiteral("destino"))->SetAsString(p.Destino.left(100));
  q.ParamByName(QStringLiteral("copia"))->SetAsString(p.Copia.left(100));
  q.ParamByName(QStringLiteral("corpo"))->SetAsString(corpo.join(QStringLiteral("\r\n")));
  try {
    q.ExecSQL();
  } catch (const EDatabaseError& e) {
    // The message went out: a log row that cannot be written does not undo it.
    GravaLog(QStringLiteral("Email erro"), QStringLiteral("registro do e-mail enviado: ") + e.Message());
  }
  return true;
}

// The program's service: each message is sent in the program's session at the time.
void InstalaEmailHtml() {
  DefineServicoEmailHtml([](const PedidoEmailHtml& p) { return EnviaEmailHtmlOrganizador(SessaoDoPrograma(), p); });
}
