/*
 * Moves a prospect to stand-by, converts one into a customer, opens tickets for a selection of
 * prospects and imports prospects from a text file. The writes run inside postings, and exceptions
 * raised there come back as text: in the Erro of a ResultadoSeguimento, or through the Erro
 * pointer with -1 as the count. Stand-by and conversion judge the row again as it is stored at
 * that moment, since the list on screen may be old. Ticket generation uses one posting per
 * prospect, so a failure keeps the tickets already made; the import uses one for the whole file,
 * so a failure keeps no row. An import passes from ImportaCliPotArquivo (bytes within a limit) to
 * ImportaCliPotTexto, which decodes, splits, cuts, numbers and inserts.
 */
#include "customers/MktCliPotSeguimento.h"

#include <QDate>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringDecoder>
#include <exception>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_ClientePotencial.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "customers/MktCliPotRegras.h"
#include "customers/RegistroSql.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "platform/KvWindows1252.h"

namespace {

// The conversion's checks refused: the transaction is undone quietly.
struct RecusaConversaoCliPot {};

// Carries an exception's text to the caller with Feito left as it is by default; the text is read
// as UTF-8, so accents survive.
ResultadoSeguimento erroSeguimento(const std::exception& e) {
  ResultadoSeguimento r;
  r.Erro = QString::fromUtf8(e.what());
  return r;
}

// The prospect another workstation converted, put in stand-by or deleted since
// the list was read.
QString textoCliPotSumido(const QString& Login) {
  return Login + QStringLiteral(", este cliente potencial foi convertido ou excluído em outra estação: nada foi "
                                "gravado !!!");
}

}  // namespace

// Copies the prospect to clistdby and deletes it from clipot in one posting, so it is never in
// both tables or in neither. Feito needs both the deletion and the copy.
ResultadoSeguimento PoeCliPotEmStandBy(TZConnection* Rede, qint64 Recno, const QString& Apelido) {
  // The deletion rules are checked in the posting, on the prospect as stored now.
  // One gone meanwhile is no stand-by: no copy was made, and the user is told.
  bool copiado = false;
  const ExclusaoRegistro x = ExcluiRegistroConferido(
      Rede, QStringLiteral("clipot"), Recno,
      [Rede](TZQuery& Gravado) {
        return MotivoRecusaExclusaoCliPot(Gravado.FieldByName(QStringLiteral("fantasia"))->AsString(), Rede);
      },
      [Rede, Recno, &copiado](TZQuery&) {
        // Set when the copying step runs; the result below uses it to tell a real move from a row
        // that was already gone.
        copiado = true;
        // The copy reads from clipot by recno, so it has to run before the row is deleted. The two
        // phones share one column: "3333" with a null celular becomes "3333/", and coalesce keeps
        // one null from making the whole concat null.
        ExecutaSqlLancamento(
            QStringLiteral(
                "insert into clistdby (Inclusao,Fantasia,Nome,Empresa,Apelido,TipoCli,Identidade,CPF,Nascimento,"
                "Aniversario,CGC,InscricaoEstadual,Endereco,Bairro,Cidade,UF,Estado,CEP,FoneResidencial,FAX,Email,"
                "Vendedor,InscricaoMunicipal,FoneComercial) select now(),Fantasia,Nome,Empresa,Apelido,TipoCli,"
                "Identidade,CPF,Nascimento,Aniversario,CGC,InscricaoEstadual,Endereco,Bairro,Cidade,UF,Estado,CEP,"
                "FoneResidencial,FAX,Email,Vendedor,InscricaoMunicipal,concat(coalesce(fonecomercial,''),'/',"
                "coalesce(celular,'')) from clipot where recno=:r"),
            {{QStringLiteral("r"), Recno}}, Rede);
      });
  ResultadoSeguimento r;
  r.Feito = x.Excluido && copiado;
  // A deletion reported as done without a copy means there was no row to move, so the user gets
  // the "gone" text; otherwise the reason from the deletion rules passes through.
  r.Recusa = x.Excluido && !copiado ? textoCliPotSumido(Apelido) : x.Recusa;
  r.Erro = x.Erro;
  return r;
}

// Turns a prospect into a customer in two passes: a check without locks whose messages may wait
// for the user, then a posting that locks the row, checks again, writes the customer and deletes
// the prospect. Messages are shown here, so Recusa carries just the mark "recusado" and not a text
// to display.
ResultadoSeguimento ConverteCliPot(const SessaoPrograma& Sessao, qint64 Recno) {
  TZConnection* Rede = Sessao.Rede;
  ResultadoSeguimento r;
  const auto prospecto = [&](TZQuery& q, bool Trava) {
    // With Trava the row is held until the posting ends, so a second conversion of the same
    // prospect waits and then finds no row.
    q.SQL.SetText(QStringLiteral("select * from clipot where recno=:r") +
                  (Trava ? QStringLiteral(" for update") : QString()));
    q.ParamByName(QStringLiteral("r"))->SetAsLargeInt(Recno);
    q.Open();
  };
  // A prospect converted, put in stand-by or deleted at another workstation
  // since the list was read is told as such (the checks find no row to judge).
  const auto checa = [&](TZQuery& CliPot) {
    // Tested before the field checks, which would otherwise judge an empty record.
    if (CliPot.IsEmpty())
      return ChecagemClientePotencial{false, {textoCliPotSumido(Sessao.Apelido())}};
    return ChecaCamposCliente(Sessao, &CliPot);
  };
  // The checks are told before the posting: no row stays locked while a
  // message waits for the user.
  ChecagemClientePotencial checagem;
  {
    TZQuery cliPot(Rede);
    prospecto(cliPot, false);
    checagem = checa(cliPot);
  }
  if (!checagem.Aceito) {
    MostraChecagemClientePotencial(checagem);
    r.Recusa = QStringLiteral("recusado");
    return r;
  }
  QString erro;
  try {
    ExecutaLancamento(
        [&] {
          TZQuery cliPot(Rede);
          prospecto(cliPot, true);
          // Checked again on the row locked (another workstation may have
          // changed or converted it meanwhile), quietly: told after the undo.
          checagem = checa(cliPot);
          // The order matters: a refused check skips the customer's writing, and the throw leaves
          // before the delete, so the prospect stays. checagem and erro live outside the posting
          // and still hold the reason after the undo.
          if (!checagem.Aceito || !GravaClienteDoPotencial(Sessao, &cliPot, &erro)) throw RecusaConversaoCliPot{};
          ExecutaSqlLancamento(QStringLiteral("delete from clipot where recno=:r"), {{QStringLiteral("r"), Recno}},
                               Rede);
        },
        Rede);
  } catch (const RecusaConversaoCliPot&) {
    // When the second check was accepted, the refusal came from GravaClienteDoPotencial, so its
    // erro is wrapped as a check result; otherwise the check's own messages are shown.
    MostraChecagemClientePotencial(checagem.Aceito ? ChecagemClientePotencial{false, {erro}} : checagem);
    r.Recusa = QStringLiteral("recusado");
    return r;
  } catch (const std::exception& e) {
    return erroSeguimento(e);
  }
  r.Feito = true;
  return r;
}

// The deadline is Prazo days after Hoje at 17:00:00, with 3 days when Prazo is zero or negative:
// 30 January with 0 gives 2 February, with 5 gives 4 February.
QString PrazoProspeccao(const QDate& Hoje, int Prazo) {
  return Hoje.addDays(Prazo > 0 ? Prazo : 3).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 17:00:00");
}

// Opens one ticket of the activity for each selected prospect that has none yet and returns how
// many were written, or -1 at the first failure. Running it again after a failure is possible, as
// prospects already served are skipped. Condicao is joined to the SQL as it stands, so it must
// arrive as a complete clause with its values already escaped, or empty.
int GeraAtendimentosProspeccao(const SessaoPrograma& Sessao, const QString& Atividade, const QString& Condicao,
                               const std::function<void(const QString&)>& Progresso, QString* Erro) {
  TZConnection* const Rede = Sessao.Rede;
  const SorteioNumero sorteio{Sessao.Rede, NumeracaoMultiEmpresa, Sessao.Maquina, Sessao.Apelido()};
  const QStringList atividade = LinhaSql(
      Rede, QStringLiteral("select coalesce(Prazo,0),coalesce(enviartexto,'') from icatividade where "
                           "NomeAtividade=:a limit 0,1"),
      {{QStringLiteral("a"), Atividade}});
  const QDate hoje = QDate::fromString(AgoraServidor(Rede).DataTexto, QStringLiteral("dd/MM/yyyy"));
  // An activity that is not found leaves the list empty: value(0) then converts to 0, giving the
  // 3-day deadline, and the problem text is empty.
  const QString prazo = PrazoProspeccao(hoje, atividade.value(0).toInt());
  const QString problema = atividade.value(1);
  TZQuery prospects(Rede);
  prospects.SQL.SetText(QStringLiteral("select fantasia from clipot ") + Condicao);
  if (!AbreConsulta(&prospects, Rede, prospects.SQL.Text())) {
    if (Erro) *Erro = QStringLiteral("não foi possível ler os clientes potenciais");
    return -1;
  }
  // The names are read in full and the query closed before the first posting. A trade name listed
  // twice gets one ticket, since its second turn finds the first.
  QStringList nomes;
  for (prospects.First(); !prospects.Eof(); prospects.Next()) nomes << prospects.Fields(0)->AsString();
  prospects.Close();
  int feitos = 0;
  for (const QString& fantasia : nomes) {
    if (Progresso) Progresso(fantasia);
    try {
      ExecutaLancamento(
          [&] {
            // The prospect's row first, held until the ticket is written: a run
            // at another workstation waits here for this one's ticket and then
            // finds it (a prospect deleted meanwhile gets none).
            if (PrimeiroValorSql(Rede, QStringLiteral("select recno from clipot where fantasia=:c for update"),
                                 {{QStringLiteral("c"), fantasia}})
                    .isEmpty())
              return;
            if (!PrimeiroValorSql(Rede,
                                  QStringLiteral("select recno from atendcli where ResumoProblema=:a and "
                                                 "Cliente=:c limit 0,1"),
                                  {{QStringLiteral("a"), Atividade}, {QStringLiteral("c"), fantasia}})
                     .isEmpty())
              return;
            QString erro;
            const QString numero =
                ProximoNumero(sorteio, Sessao.Empresa, QStringLiteral("AT"), QStringLiteral("concluid"), &erro);
            // Throwing undoes this prospect's posting and ends the run; toStdString gives UTF-8,
            // which the catch below reads back.
            if (numero.isEmpty())
              throw std::runtime_error(QString(QStringLiteral("não foi possível numerar o atendimento: ") + erro).toStdString());
            CriaAtendimento(Rede, Sessao.Apelido(), Sessao.Empresa, numero, Atividade, QStringLiteral("NORMAL"),
                            QStringLiteral("KELVOR"), QStringLiteral("9.99.999"), fantasia, QStringLiteral("O MESMO"),
                            problema, QString(), prazo, QString(), QString(), Currency(0), QString());
            // Counted after the ticket is written, so the skipped prospects above do not enter the
            // total.
            ++feitos;
          },
          Rede);
    } catch (const std::exception& e) {
      if (Erro) *Erro = QString::fromUtf8(e.what());
      return -1;
    }
  }
  return feitos;
}

// Returns the first missing entry as a message and the name of the control concerned; text of
// spaces alone counts as missing. An empty result lets the import go on.
RecusaImportacao ChecaImportacaoCliPot(const QString& Login, const QString& Arquivo, const QString& Atividade,
                                       const QString& Vendedor) {
  if (Arquivo.trimmed().isEmpty())
    return {Login + QStringLiteral(" nome do arquivo não pode ficar em branco, click na pasta e escolha o arquivo !!!"),
            QStringLiteral("EdArquivo")};
  if (Atividade.trimmed().isEmpty())
    return {Login + QStringLiteral(" Atividade não pode ficar em branco !!!"), QStringLiteral("CbAtividade")};
  if (Vendedor.trimmed().isEmpty())
    return {Login + QStringLiteral(" nome do vendedor não pode ficar em branco !!!"), QStringLiteral("CbVendedor")};
  return {};
}

// Tries UTF-8 and falls back to Windows-1252 on any invalid sequence: "João" saved in Windows-1252
// holds the byte E3 followed by a plain "o", which UTF-8 does not allow.
QString TextoImportacaoCliPot(const QByteArray& Bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The QString type matters: decode returns a lazy object that does its work when converted, so
  // with auto the hasError test below would run before any decoding.
  const QString texto = utf8.decode(Bytes);
  if (!utf8.hasError()) return texto;
  return TextoDeWindows1252(Bytes);
}

// Splits at the first ";" and cuts the name to 60 characters and the phone to 40, keeping the
// lengths read so the caller can report a cut. A line without ";" is all phone, with an empty
// name; in "Ana;3333;x" the phone is "3333;x".
LinhaImportacao LeLinhaImportacaoCliPot(const QString& Linha) {
  const qsizetype p = Linha.indexOf(u';');
  if (p < 0) return {QString(), Linha.left(40), 0, Linha.size()};
  const QString nome = Linha.left(p), telefone = Linha.mid(p + 1);
  return {nome.left(60), telefone.left(40), nome.size(), telefone.size()};
}

// Returns the number of prospects written, 0 for a file without filled lines, or -1 with Erro set.
// Cortes is filled on success only.
int ImportaCliPotTexto(TZConnection* Rede, const QByteArray& Arquivo, const QString& Atividade,
                       const QString& Vendedor, const std::function<void(int, const QString&)>& Progresso,
                       QString* Erro, QStringList* Cortes) {
  QString texto = TextoImportacaoCliPot(Arquivo);
  // A byte order mark left at the start would otherwise become part of the first name.
  if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
  // "\r\n" comes first in the pattern; matched as two separate breaks it would add blank lines and
  // shift the line numbers told to the user.
  const QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  QList<LinhaImportacao> prospectos;
  // What the columns cannot hold is cut, and told: never in silence.
  QStringList cortes;
  const auto cortado = [&](qsizetype Numero, const char* Campo, qsizetype Lido, qsizetype Guardado) {
    if (Lido > Guardado)
      cortes << QStringLiteral("linha %1: %2 de %3 caracteres guardado com os primeiros %4")
                    .arg(Numero)
                    .arg(QString::fromLatin1(Campo))
                    .arg(Lido)
                    .arg(Guardado);
  };
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    if (linhas[i].trimmed().isEmpty()) continue;
    const LinhaImportacao l = LeLinhaImportacaoCliPot(linhas[i]);
    // i + 1 is the line's place in the file, blank lines included. A 75-character name is reported
    // as 75 read and 60 kept.
    cortado(i + 1, "nome", l.NomeLido, l.Nome.size());
    cortado(i + 1, "telefone", l.TelefoneLido, l.Telefone.size());
    prospectos << l;
  }
  int contador = 0;
  try {
    ExecutaLancamento(
        [&] {
          // Reset at the start of the posting's body, so the count belongs to this execution of it
          // alone.
          contador = 0;
          if (prospectos.isEmpty()) return;
          // The file's ids are drawn as one block: a draw per row reads the
          // register's highest id each time, which grows with every row written.
          QString erro;
          // Asks for as many ids as there are filled lines; row i takes primeiro + i, so a first
          // id of 501 and three prospects give 501, 502 and 503.
          const qint64 primeiro = ProximosCodigos(Rede, QStringLiteral("clipot"), QStringLiteral("id_cliente"),
                                                  prospectos.size(), &erro);
          if (primeiro <= 0)
            throw EDatabaseError(QStringLiteral("não foi possível numerar os clientes potenciais: ") + erro);
          // Rows go 500 to a statement, every value bound; the server's clock
          // stamps the file's rows.
          TZQuery relogio(Rede);
          relogio.SQL.SetText(QStringLiteral("select now()"));
          relogio.Open();
          const QVariant agora = DateTimeToQDateTime(relogio.Fields(0)->AsDateTime());
          for (int inicio = 0; inicio < prospectos.size(); inicio += 500) {
            // The last block may be short: 1200 prospects go as 0-499, 500-999 and 1000-1199.
            const int fim = std::min<int>(int(prospectos.size()), inicio + 500);
            QList<QVariantList> linhasCliPot;
            for (int i = inicio; i < fim; ++i) {
              const LinhaImportacao& l = prospectos[i];
              if (Progresso) Progresso(i, l.Nome);
              // The values follow the column order of the insert below; the one name read fills
              // both fantasia and nome.
              linhasCliPot.push_back({agora, primeiro + i, l.Nome, l.Nome, l.Telefone, Atividade, Vendedor});
            }
            ParametrosSql valores;
            const QString marcas = ParametrosLinhas(linhasCliPot, valores);
            ExecutaSqlLancamento(QStringLiteral("insert into clipot (inclusao,id_cliente,fantasia,nome,fonecomercial,"
                                                "atividade,vendedor) values ") + marcas,
                                 valores, Rede);
            contador = fim;
          }
        },
        Rede);
  } catch (const std::exception& e) {
    if (Erro) *Erro = QString::fromUtf8(e.what());
    return -1;
  }
  if (Cortes) *Cortes = cortes;
  return contador;
}

// Reads the file up to Limite before anything is decoded or written; beyond it nothing is
// imported, and Erro names the file with its size and the limit.
int ImportaCliPotArquivo(TZConnection* Rede, QIODevice& Arquivo, const QString& Nome, const QString& Atividade,
                         const QString& Vendedor, const std::function<void(int, const QString&)>& Progresso,
                         QString* Erro, qint64 Limite, QStringList* Cortes) {
  qint64 tamanho = 0;
  const std::optional<QByteArray> bytes = kv::LeAteOLimite(Arquivo, Limite, &tamanho);
  if (!bytes) {
    if (Erro) *Erro = kv::TextoAcimaDoLimite(Nome, tamanho, Limite);
    return -1;
  }
  return ImportaCliPotTexto(Rede, *bytes, Atividade, Vendedor, Progresso, Erro, Cortes);
}
