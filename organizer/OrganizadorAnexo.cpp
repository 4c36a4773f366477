#include "organizer/OrganizadorAnexo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorSql.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvZip.h"

namespace {
QString nomeComparado(QString s) { return s.remove(u'\'').trimmed().toUpper(); }

// Only the two attachment tables of the views reach the statements.
const QString& tabelaAnexo(const QString& Tabela) {
  if (Tabela != u"atendclianexo" && Tabela != u"concluidanexo")
    throw EKvErro(QStringLiteral("tabela de anexos desconhecida: ") + Tabela);
  return Tabela;
}

// The activities' table of an attachment table.
QString tabelaAtividadeDoAnexo(const QString& Tabela) {
  return tabelaAnexo(Tabela) == u"atendclianexo" ? QStringLiteral("atendcli") : QStringLiteral("concluid");
}

// A failure of the send: the row goes back.
struct EnvioAnexoRecusado {
  QString Erro;
};
}  // namespace

QString NomeAnexoAtividade(const QString& NumeroAtividade, int RecnoAnexo, bool Arquivada) {
  QString digitos;
  for (QChar c : NumeroAtividade)
    if (c.isDigit()) digitos += c;
  return QStringLiteral("AT") + digitos + (Arquivada ? u'H' : u'_') + QString::number(RecnoAnexo);
}

QString PastaRecebidoAnexo(const QString& Cliente, const QString& NumeroAtividade, const QString& Remetente) {
  // One folder under "recebido": a separator typed into a name ("Casa S/A",
  // "..\\..\\x") names no other folder.
  QString pasta = RemoveAcentos(Cliente) + u'_' + QString(NumeroAtividade).remove(u'/') + u'_' + Remetente;
  for (QChar& c : pasta)
    if (c == u'/' || c == u'\\' || c == u':') c = u'_';
  return (QStringLiteral("\\orvanta\\anexo\\recebido\\") + pasta).toLower();
}

QString RecusaRemocaoAnexo(const QString& Apelido, const QString& Remetente, const QString& Criador) {
  const QString eu = nomeComparado(Apelido);
  if (eu == nomeComparado(Remetente) || eu == nomeComparado(Criador)) return {};
  return Apelido + QStringLiteral(" só quem pode remover esse arquivo é [") + Remetente + QStringLiteral("] ou [") +
         Criador + QStringLiteral("] que é o responsável pelo atendimento !!!");
}

QString RecusaFtpAnexo(const QString& Apelido, const QString& Endereco, const QString& Pasta, const QString& Usuario,
                       const QString& Senha) {
  for (const QString* s : {&Endereco, &Pasta, &Usuario, &Senha})
    if (s->trimmed().isEmpty())
      return Apelido + QStringLiteral(", defina primeiro na configuração ") +
             QStringLiteral("de FTP do calimo qual o endereço,pasta,usuário e sena  na web para ") +
             QStringLiteral("armazenar os arquivos !!!");
  return {};
}

QString PastaAnexos() { return QStringLiteral("\\orvanta\\anexo\\"); }
QString PastaEnvioAnexos() { return QStringLiteral("\\orvanta\\anexo\\enviado\\"); }

QList<AnexoAtividade> AnexosDaAtividade(TZConnection* Rede, const QString& Tabela, int RecnoAtividade) {
  QList<AnexoAtividade> r;
  for (const QStringList& l : LinhasOrganizador(
           Rede,
           QStringLiteral("select recno,atendente,date_format(arquivoatualizado,'%d/%m/%Y %T'),arquivotipo,"
                          "arquivocaminho,obs from ") +
               tabelaAnexo(Tabela) + QStringLiteral(" where id_atendimento=:a order by recno"),
           {{QStringLiteral("a"), RecnoAtividade}}))
    r.append({l.value(0).toInt(), l.value(1), l.value(2), l.value(3), l.value(4), l.value(5)});
  return r;
}

EnvioAnexo EnviaAnexoAtividade(TZConnection* Rede, const QString& Tabela, int RecnoAtividade,
                               const QString& NumeroAtividade, const QString& Arquivo, const QString& Usuario,
                               const EnviaZipAnexo& Envia, const RemoveZipAnexo& Remove) {
  const QString tabela = tabelaAnexo(Tabela);
  const QString pasta = CaminhoPrograma(PastaEnvioAnexos());
  // The row is taken first, by itself, for its Recno names the file; it carries no
  // name until the file is on the server.
  int recno = 0;
  const QString atividade = tabelaAtividadeDoAnexo(Tabela);
  const ValoresOrganizador daAtividade{{QStringLiteral("a"), RecnoAtividade}};
  const QString sumiu = QStringLiteral("a atividade [") + NumeroAtividade +
                        QStringLiteral("] foi arquivada ou excluída em outra estação: o arquivo [") +
                        QFileInfo(Arquivo).fileName() + QStringLiteral("] não foi registrado");
  // The activity held while its row is written (as the archive holds it before
  // moving its attachments): one archived or deleted since the window read it
  // takes no attachment, which would stay under a key no activity has.
  const auto temAtividade = [&] {
    return !LinhasOrganizador(Rede,
                              QStringLiteral("select recno from ") + atividade +
                                  QStringLiteral(" where recno=:a lock in share mode"),
                              daAtividade)
                .isEmpty();
  };
  ExecutaLancamento(
      [&] {
        recno = 0;
        if (!temAtividade()) return;
        ExecutaSqlLancamento(QStringLiteral("insert into ") + tabela +
                                 QStringLiteral(" (atendente,id_atendimento,arquivocaminho,arquivoatualizado) "
                                                "values (:u,:a,:c,now())"),
                             {{QStringLiteral("u"), Usuario},
                              {QStringLiteral("a"), RecnoAtividade},
                              {QStringLiteral("c"), CaminhoPrograma(PastaAnexos())}},
                             Rede);
        recno = LinhasOrganizador(Rede, QStringLiteral("select last_insert_id()")).value(0).value(0).toInt();
      },
      Rede);
  if (recno == 0) return {0, {}, sumiu};
  const auto largaLinha = [&] {
    try {
      ExecutaOrganizador(Rede, QStringLiteral("delete from ") + tabela + QStringLiteral(" where recno=:r"),
                         {{QStringLiteral("r"), recno}});
    } catch (const std::exception&) {
    }
  };
  const QString nome = NomeAnexoAtividade(NumeroAtividade, recno, tabela == u"concluidanexo");
  const QString zip = nome + QStringLiteral(".zip");
  // The copy, the zip and the transfer run outside any transaction: nothing is
  // held on the server while the file travels.
  try {
    // The copy keeps the chosen file's extension; the zip holds only it.
    const QString sufixo = QFileInfo(Arquivo).suffix();
    const QString copia = pasta + nome + (sufixo.isEmpty() ? QString() : u'.' + sufixo);
    if (!QDir().mkpath(pasta))
      throw EnvioAnexoRecusado{QStringLiteral("não foi possível criar a pasta [") + pasta + u']'};
    QFile::remove(copia);
    QFile::remove(pasta + zip);
    if (!QFile::copy(Arquivo, copia))
      throw EnvioAnexoRecusado{QStringLiteral("não foi possível copiar [") + Arquivo + QStringLiteral("] para [") +
                               copia + u']'};
    try {
      kv::AdicionaAoZip(pasta + zip, {copia});
    } catch (const EKvErro& e) {
      throw EnvioAnexoRecusado{e.mensagem()};
    }
    // A transfer that failed (or was cancelled) without a word of its own is still told.
    if (!Envia(pasta, zip))
      throw EnvioAnexoRecusado{QStringLiteral("o arquivo [") + QFileInfo(Arquivo).fileName() +
                               QStringLiteral("] não foi enviado, nada foi registrado")};
  } catch (const EnvioAnexoRecusado& e) {
    largaLinha();
    return {0, {}, e.Erro};
  }
  // The file is on the server: the row takes its name. When that cannot be written
  // the file goes away again, and so does the row; so too when the activity (and
  // the row with it) went to the history while the file travelled.
  bool gravado = false, semAtividade = false;
  try {
    ExecutaLancamento(
        [&] {
          semAtividade = !temAtividade();
          gravado = !semAtividade &&
                    ExecutaSqlLancamentoContando(
                        QStringLiteral("update ") + tabela + QStringLiteral(" set arquivotipo=:n where recno=:r"),
                        {{QStringLiteral("n"), nome}, {QStringLiteral("r"), recno}}, Rede) > 0;
        },
        Rede);
  } catch (const std::exception& e) {
    const bool removido = Remove && Remove(zip);
    largaLinha();
    return {0, {},
            QStringLiteral("o arquivo [") + QFileInfo(Arquivo).fileName() +
                QStringLiteral("] não foi registrado: ") + QString::fromUtf8(e.what()) +
                (removido ? QStringLiteral("; ele foi removido do servidor")
                          : QStringLiteral("; remova [") + zip + QStringLiteral("] do servidor"))};
  }
  if (!gravado) {
    const bool removido = Remove && Remove(zip);
    largaLinha();
    // The activity still there, the row went alone: removed from the list at
    // another workstation while its file travelled.
    const QString porque =
        semAtividade ? sumiu
                     : QStringLiteral("o anexo foi removido em outra estação enquanto o arquivo [") +
                           QFileInfo(Arquivo).fileName() + QStringLiteral("] era enviado: o arquivo não foi registrado");
    return {0, {},
            porque + (removido ? QStringLiteral("; ele foi removido do servidor")
                              : QStringLiteral("; remova [") + zip + QStringLiteral("] do servidor"))};
  }
  return {recno, nome, {}};
}

QString DesempacotaAnexo(const QString& Zip, const QString& Pasta, const QString& Nome, QString* Erro) {
  try {
    const QStringList entradas = kv::EntradasZip(Zip);
    const QString membro = entradas.value(0);
    // The one file: the stored name, a dot and an extension, nothing before it.
    const bool aceito = entradas.size() == 1 && membro.startsWith(Nome + u'.', Qt::CaseInsensitive) &&
                        membro.size() > Nome.size() + 1 && !membro.contains(u'/') && !membro.contains(u'\\');
    if (!aceito) {
      if (Erro)
        *Erro = QStringLiteral("o arquivo [") + QFileInfo(Zip).fileName() + QStringLiteral("] não contém só o anexo [") +
                Nome + QStringLiteral("], nada foi extraído");
      return {};
    }
    kv::ExtraiZip(Zip, Pasta);
    return QDir(Pasta).filePath(membro);
  } catch (const std::exception& e) {
    if (Erro) *Erro = QString::fromUtf8(e.what());
    return {};
  }
}

bool RemoveAnexoAtividade(TZConnection* Rede, const QString& Tabela, const AnexoAtividade& Anexo,
                          const std::function<RemocaoAnexo(const QString& Zip)>& Remove, QString* Erro) {
  const QString tabela = tabelaAnexo(Tabela);
  const ValoresOrganizador linha{{QStringLiteral("r"), Anexo.Recno}};
  bool removido = false, ausente = false;
  // The row held while its file leaves the server: an archive of the activity
  // at another workstation (which moves the row, and its file's name, to the
  // history) waits for it or went first, and then the file stays for the
  // history's row.
  ExecutaLancamento(
      [&] {
        removido = ausente = false;
        const auto guardada = LinhasOrganizador(Rede,
                                                QStringLiteral("select recno,ifnull(arquivotipo,'') from ") + tabela +
                                                    QStringLiteral(" where recno=:r for update"),
                                                linha);
        if (guardada.isEmpty()) {
          ausente = true;
          return;
        }
        // The name as stored now: a row listed while its file travelled took its
        // name since; one still without a name has no file of its own on the
        // server (its send, finding the row gone, takes its file off again).
        const QString nome = guardada.first().value(1).trimmed();
        if (!nome.isEmpty() && Remove(nome + QStringLiteral(".zip")) == RemocaoAnexo::Falhou) return;
        ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela + QStringLiteral(" where recno=:r"),
                             {{QStringLiteral("r"), Anexo.Recno}}, Rede);
        removido = true;
      },
      Rede);
  // A row listed before it had a name is told by its sender: it named no file
  // this removal could have kept or asked for. A named one is either in the
  // history, its file kept for it, or was removed at another workstation, its
  // file with it.
  if (ausente && Erro) {
    const QString nome = Anexo.Nome.trimmed();
    if (nome.isEmpty())
      *Erro = QStringLiteral("o anexo de [") + Anexo.Usuario +
              QStringLiteral("], ainda sem nome na lista, foi arquivado com a atividade ou removido em outra "
                             "estação: nada foi removido do servidor");
    else if (tabela != u"concluidanexo" &&
             !LinhasOrganizador(Rede, QStringLiteral("select recno from concluidanexo where arquivotipo=:n limit 1"),
                                {{QStringLiteral("n"), nome}})
                  .isEmpty())
      *Erro = QStringLiteral("o anexo [") + nome +
              QStringLiteral("] foi arquivado com a atividade em outra estação: o arquivo ficou no servidor");
    else
      *Erro = QStringLiteral("o anexo [") + nome +
              QStringLiteral("] já foi removido em outra estação, junto com o seu arquivo no servidor");
  }
  return removido;
}

QString NomeGuardadoAnexo(TZConnection* Rede, const QString& Tabela, const AnexoAtividade& Anexo, bool* Guardada) {
  const auto guardada = LinhasOrganizador(
      Rede,
      QStringLiteral("select ifnull(arquivotipo,'') from ") + tabelaAnexo(Tabela) + QStringLiteral(" where recno=:r"),
      {{QStringLiteral("r"), Anexo.Recno}});
  if (Guardada) *Guardada = !guardada.isEmpty();
  return guardada.isEmpty() ? Anexo.Nome : guardada.first().value(0).trimmed();
}

bool GravaObsAnexo(TZConnection* Rede, const QString& Tabela, int Recno, const QString& Obs) {
  const QString tabela = tabelaAnexo(Tabela);
  bool achou = false;
  ExecutaLancamento(
      [&] {
        // The row as stored now (an update of an unchanged note counts no row).
        achou = !LinhasOrganizador(Rede,
                                   QStringLiteral("select recno from ") + tabela +
                                       QStringLiteral(" where recno=:r for update"),
                                   {{QStringLiteral("r"), Recno}})
                     .isEmpty();
        if (achou)
          ExecutaSqlLancamento(QStringLiteral("update ") + tabela + QStringLiteral(" set obs=:o where recno=:r"),
                               {{QStringLiteral("o"), Obs}, {QStringLiteral("r"), Recno}}, Rede);
      },
      Rede);
  return achou;
}
