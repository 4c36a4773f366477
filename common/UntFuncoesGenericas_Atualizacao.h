#pragma once
// The update server: the maker's file server that publishes pictures, report
// templates, help pages, training videos and tools under "/public". Its address
// and account are settings of this installation, kept in the program folder's
// server-address file "kelvor.ini" after its first line:
//   ATUALIZACAO=<address>             ftp://host[:port], ftps://, http:// or https://
//   ATUALIZACAOUSUARIO=<user>
//   ATUALIZACAOSENHA=<password>       written with ProtegeTexto (the key of kvsql.ini)
//   ATUALIZACAOSHA256=<hash>[,<hash>] the SHA-256 of files that may be used
//                                     without asking (any number of lines)
//   ATUALIZACAOMODULO=<folder>        the module folder of "/public/versao" + folder
//                                     (help pages, templates); "495" when not given
// Without an address downloads are off, as on a machine without internet.
//
// Nothing downloaded is used (loaded, unpacked) unless its SHA-256 is on that
// list or the user, shown its name and hash, accepts it; code (a program, a
// package of programs, a script run as SQL, report templates that carry scripts,
// a pack that carries anything besides pictures) only when its hash is on the
// list (a hash read on the screen is no check of code). The decision is logged.
// The downloads check this before the file takes its name.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/KvTransferencia.h"

struct ConfiguracaoAtualizacao {
  kv::ServidorArquivos Servidor;
  QStringList Sha256Permitidos;  // lower-case hex
  QString PastaModulo = QStringLiteral("495");
};

// The settings in force (read by CarregaServidorAtualizacao; empty until then).
const ConfiguracaoAtualizacao& ServidorAtualizacao();
// Replaces them (the settings screen, tests).
void DefineServidorAtualizacao(const ConfiguracaoAtualizacao& Configuracao);
// Reads them from kelvor.ini. A password that does not decrypt counts as empty
// and is logged. With a user set the server is reached over TLS only (https://,
// ftps://, or FTP that switches to TLS); anything else is refused.
void CarregaServidorAtualizacao();
// The lines of kelvor.ini that hold the settings, as CarregaServidorAtualizacao reads them.
ConfiguracaoAtualizacao LeConfiguracaoAtualizacao(const QStringList& Linhas, const QString& ArquivoChave);
// Whether an update server is set.
bool DownloadsLigados();

// The SHA-256 of the file as lower-case hex; empty when it cannot be read.
QString Sha256Arquivo(const QString& Arquivo);
// Whether the downloaded file (at Caminho, to be named Nome) may be kept: its
// hash on the list, or the user's "SIM" to the question that shows the name and
// the hash. Logged as "Download liberado" / "Download recusado". Apelido: the
// user asked, here and in the refusals below.
bool LiberaArquivoBaixado(const QString& Apelido, const QString& Caminho, const QString& Nome);
// Whether the downloaded program or package of programs (at Caminho, to be named
// Nome) may be kept to be run: only when its hash is on the list; nobody is
// asked. Logged as "Download liberado" / "Download recusado". Hash, when given,
// receives the file's SHA-256.
bool LiberaProgramaBaixado(const QString& Caminho, const QString& Nome, QString* Hash = nullptr);

// The refusal of a downloaded file whose hash the released list does not name:
// Apelido + ", o arquivo (" + Nome + ") baixado do servidor de atualização não
// está na lista de arquivos liberados desta instalação (SHA-256 " + Hash + "), "
// + Consequencia + ". Peça à Kelvor a liberação ..." .
QString TextoArquivoNaoLiberado(const QString& Apelido, const QString& Nome, const QString& Hash,
                                const QString& Consequencia);
// Whether the downloaded file that is run (a script executed as SQL, templates
// that carry scripts) may be used: only when its hash is on the list, as a
// program. Otherwise the user is told, by the file's name and hash, that nothing
// of it is run or written. Logged as LiberaProgramaBaixado logs.
bool LiberaCodigoBaixado(const QString& Apelido, const QString& Caminho, const QString& Nome);
// The same for code already read (Conteudo, named Nome): the hash is of these
// bytes, so what is run is what was checked, whatever the file holds later.
bool LiberaCodigoLido(const QString& Apelido, const QByteArray& Conteudo, const QString& Nome);
// Reads the file at Caminho (named Nome) once, at most Limite bytes, and gives
// its bytes only when LiberaCodigoLido releases them; nothing for a file that
// cannot be read, is larger (the user told, in TextoCodigoGrandeDemais's
// words), or is not released.
std::optional<QByteArray> LeCodigoLiberado(const QString& Apelido, const QString& Caminho, const QString& Nome,
                                           qint64 Limite = 64 * 1024 * 1024);

// What the program does with a file it downloads, which decides what releases it.
enum class UsoBaixado {
  Dados,          // only read as data (a picture, a page, a table it parses): LiberaArquivoBaixado
  Codigo,         // run or executed as SQL: LiberaCodigoBaixado
  PacoteImagens,  // a zip unpacked into a pictures folder: data while every entry
                  // is a picture, code when it carries anything else
};
// Whether the downloaded file (at Caminho, to be named Nome) may be kept for its use.
bool LiberaBaixado(const QString& Apelido, const QString& Caminho, const QString& Nome, UsoBaixado Uso);
