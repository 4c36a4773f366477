#include "common/UntFuncoesGenericas_Atualizacao.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvZip.h"

namespace {
ConfiguracaoAtualizacao& atual() {
  static ConfiguracaoAtualizacao c;
  return c;
}
}  // namespace

const ConfiguracaoAtualizacao& ServidorAtualizacao() { return atual(); }

void DefineServidorAtualizacao(const ConfiguracaoAtualizacao& Configuracao) { atual() = Configuracao; }

ConfiguracaoAtualizacao LeConfiguracaoAtualizacao(const QStringList& Linhas, const QString& ArquivoChave) {
  static const QRegularExpression linha(QStringLiteral(R"(^\s*(ATUALIZACAO\w*)\s*=(.*)$)"),
                                        QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression hash(QStringLiteral("^[0-9a-f]{64}$"));
  ConfiguracaoAtualizacao c;
  c.Servidor.exigeTls = true;
  for (const QString& l : Linhas) {
    const auto m = linha.match(l);
    if (!m.hasMatch()) continue;
    const QString chave = m.captured(1).toUpper();
    const QString valor = m.captured(2).trimmed();
    if (chave == QLatin1String("ATUALIZACAO")) {
      c.Servidor.endereco = valor;
    } else if (chave == QLatin1String("ATUALIZACAOUSUARIO")) {
      c.Servidor.usuario = valor;
    } else if (chave == QLatin1String("ATUALIZACAOSENHA")) {
      bool ok = true;
      c.Servidor.senha = DesprotegeTexto(valor, ArquivoChave, &ok);
      if (!ok)
        GravaLog(QStringLiteral("Credenciais danificadas"),
                 QStringLiteral("A senha do servidor de atualização em kelvor.ini não pôde ser lida"));
    } else if (chave == QLatin1String("ATUALIZACAOMODULO")) {
      if (!valor.isEmpty()) c.PastaModulo = valor;
    } else if (chave == QLatin1String("ATUALIZACAOSHA256")) {
      for (const QString& h : valor.split(u',', Qt::SkipEmptyParts)) {
        const QString t = h.trimmed().toLower();
        if (hash.match(t).hasMatch()) c.Sha256Permitidos << t;
      }
    }
  }
  return c;
}

void CarregaServidorAtualizacao() {
  QStringList linhas;
  QFile f(CaminhoPrograma(QStringLiteral("\\kelvor.ini")));
  if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&f);
    while (!in.atEnd()) linhas << in.readLine();
  }
  DefineServidorAtualizacao(LeConfiguracaoAtualizacao(linhas, ArquivoChaveCredenciais()));
}

bool DownloadsLigados() { return ServidorAtualizacao().Servidor.definido(); }

QString Sha256Arquivo(const QString& Arquivo) {
  QFile f(Arquivo);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  QCryptographicHash h(QCryptographicHash::Sha256);
  if (!h.addData(&f)) return QString();
  return QString::fromLatin1(h.result().toHex());
}

bool LiberaArquivoBaixado(const QString& Apelido, const QString& Caminho, const QString& Nome) {
  const QString hash = Sha256Arquivo(Caminho);
  if (hash.isEmpty()) return false;
  bool libera = ServidorAtualizacao().Sha256Permitidos.contains(hash);
  if (!libera) {
    const QString resposta = MostraMensagem(
        Apelido + QStringLiteral(", o arquivo [") + Nome +
            QStringLiteral("] baixado do servidor de atualização não está na lista de arquivos conhecidos. ") +
            QStringLiteral("Confira o código SHA-256 abaixo com o fornecedor antes de aceitar.\r\n\r\n") + hash +
            QStringLiteral("\r\n\r\nAceita usar este arquivo ?"),
        QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0);
    libera = resposta == QLatin1String("SIM");
  }
  GravaLog(libera ? QStringLiteral("Download liberado") : QStringLiteral("Download recusado"),
           QStringLiteral("Arquivo [") + Nome + QStringLiteral("] SHA-256 ") + hash);
  return libera;
}

namespace {
// Whether a hash (empty: the file could not be read) is on the released list; logged.
bool hashLiberado(const QString& Hash, const QString& Nome) {
  const bool libera = !Hash.isEmpty() && ServidorAtualizacao().Sha256Permitidos.contains(Hash);
  GravaLog(libera ? QStringLiteral("Download liberado") : QStringLiteral("Download recusado"),
           QStringLiteral("Programa [") + Nome + QStringLiteral("] SHA-256 ") + Hash);
  return libera;
}
// The refusal of code whose hash is not on the list, told by name and hash.
void avisaCodigoRecusado(const QString& Apelido, const QString& Nome, const QString& Hash) {
  // A file that cannot be read is no file to run: there is no hash to show.
  if (!Hash.isEmpty())
    MostraMensagem(TextoArquivoNaoLiberado(Apelido, Nome, Hash, QStringLiteral("nada dele será executado nem gravado")),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
}
}  // namespace

bool LiberaProgramaBaixado(const QString& Caminho, const QString& Nome, QString* Hash) {
  const QString hash = Sha256Arquivo(Caminho);
  if (Hash) *Hash = hash;
  return hashLiberado(hash, Nome);
}

QString TextoArquivoNaoLiberado(const QString& Apelido, const QString& Nome, const QString& Hash,
                                const QString& Consequencia) {
  return Apelido + QStringLiteral(", o arquivo (") + Nome +
         QStringLiteral(") baixado do servidor de atualização não está na lista de arquivos liberados desta "
                        "instalação (SHA-256 ") +
         Hash + QStringLiteral("), ") + Consequencia +
         QStringLiteral(". Peça à Kelvor a liberação do arquivo na configuração do servidor de atualização !!!");
}

bool LiberaCodigoBaixado(const QString& Apelido, const QString& Caminho, const QString& Nome) {
  QString hash;
  if (LiberaProgramaBaixado(Caminho, Nome, &hash)) return true;
  avisaCodigoRecusado(Apelido, Nome, hash);
  return false;
}

bool LiberaCodigoLido(const QString& Apelido, const QByteArray& Conteudo, const QString& Nome) {
  const QString hash = QString::fromLatin1(QCryptographicHash::hash(Conteudo, QCryptographicHash::Sha256).toHex());
  if (hashLiberado(hash, Nome)) return true;
  avisaCodigoRecusado(Apelido, Nome, hash);
  return false;
}

std::optional<QByteArray> LeCodigoLiberado(const QString& Apelido, const QString& Caminho, const QString& Nome,
                                           qint64 Limite) {
  std::optional<QByteArray> conteudo = kvschema::LeScriptLimitado(Apelido, Caminho, Nome, Limite);
  if (!conteudo || !LiberaCodigoLido(Apelido, *conteudo, Nome)) return std::nullopt;
  return conteudo;
}

namespace {
// Whether every entry of the zip is a picture (or a folder); false when it cannot be read.
bool soImagensNoPacote(const QString& Zip) {
  static const QRegularExpression imagem(QStringLiteral(R"(\.(bmp|jpe?g|png|gif|ico)$)"),
                                         QRegularExpression::CaseInsensitiveOption);
  try {
    for (const QString& e : kv::EntradasZip(Zip))
      if (!e.endsWith(u'/') && !imagem.match(e).hasMatch()) return false;
    return true;
  } catch (const EKvErro&) {
    return false;
  }
}
}  // namespace

bool LiberaBaixado(const QString& Apelido, const QString& Caminho, const QString& Nome, UsoBaixado Uso) {
  switch (Uso) {
    case UsoBaixado::Dados:
      return LiberaArquivoBaixado(Apelido, Caminho, Nome);
    case UsoBaixado::PacoteImagens:
      if (soImagensNoPacote(Caminho)) return LiberaArquivoBaixado(Apelido, Caminho, Nome);
      break;
    case UsoBaixado::Codigo:
      break;
  }
  return LiberaCodigoBaixado(Apelido, Caminho, Nome);
}
