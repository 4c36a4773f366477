/*
 * Keeps the organizer's tickets, customer contracts, time-sheet days and login row in the shared
 * database, and opens two windows through functions installed from outside. Rows are added inside
 * ExecutaLancamento postings, with look-ups under lock where a second row must not appear, so that
 * a failure undoes the whole posting. The contract run builds on the ticket routines: its chase
 * posting encloses CriaAtendimento, which then passes its error outward instead of telling the
 * user. The two openers have to be installed before use; until then AbreAtividadeVinculada and
 * AtivaAssistente open nothing.
 */
#include "common/UntFuncoesGenericas_Organizador.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/KvTimer.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "db/CriadorTabelas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvTimer.h"

const QString ResponsavelPadrao = QStringLiteral("SUPERVISOR");

namespace {

AberturaAtividadeVinculada& aberturaAtividade() {
  static AberturaAtividadeVinculada a;
  return a;
}

AberturaAssistente& aberturaAssistente() {
  static AberturaAssistente a;
  return a;
}

// Set once by AtivaAssistente and never cleared, so the assistant opens at most once in a run of
// the program.
bool assistenteCriado = false;

// The two arrays multiply into 28 column names of vendedor, from "SegEntradaturnoum" to
// "DomSaidaturnodois". Monday must stay first, because RegistraPontoEletronico finds a day's times
// from weekday * 4 onwards.
const char* const Dias[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"};
// This order is also that of the four expected-time columns written to ponto; changing it here
// alone would put times in the wrong columns.
const char* const Turnos[] = {"Entradaturnoum", "Saidaturnoum", "Entradaturnodois", "Saidaturnodois"};

}  // namespace

QString ProximoNumeroAtividade(const SorteioNumero& Quem, const QString& Empresa) {
  QString erro;
  const QString n = ProximoNumero(Quem, Empresa, QStringLiteral("AT"), QStringLiteral("concluid"), &erro);
  // An empty number would make CriaAtendimento return without writing, and the surrounding posting
  // would be stored without its ticket; the exception prevents that. Outside a posting the empty
  // number itself is the result.
  if (n.isEmpty() && SorteioEmLancamento(Quem))
    throw EDatabaseError(QStringLiteral("não foi possível numerar o atendimento: ") + erro);
  return n;
}

// The second trim matters when the cut falls just after a blank: 59 letters, a blank and more text
// are cut to 60 characters and end as the 59 letters.
QString ClienteDoAtendimento(const QString& Cliente) { return Cliente.trimmed().left(60).trimmed(); }

namespace {
// The statements of one ticket, without any error handling: an exception must reach the
// ExecutaLancamento of CriaAtendimento to undo the rows already written. To be called only inside
// a posting, since the share lock on the kind lasts as long as the transaction.
void criaAtendimentoNoLancamento(TZConnection* Rede, const QString& Usuario, const QString& EmpresaUsuario,
                                 const QString& Numero, const QString& Atividade, const QString& Prioridade,
                                 const QString& Sistema, const QString& Versao, const QString& Cliente,
                                 const QString& Contato, const QString& Problema, const QString& Objeto,
                                 const QString& Prazo, const QString& Atendente, const QString& Responsavel,
                                 Currency Total, const QString& Empresa) {
  QStringList seguidores;
  // value(0) gives an empty list when the kind has no row, while a row with blank columns is still
  // a list of two texts; isEmpty below therefore asks whether the kind exists, not whether it is
  // filled in.
  const QStringList atividade =
      LinhasComParametros(Rede,
                          QStringLiteral("select responsavel,acompanhamento from icatividade where nomeatividade=:a "
                                         "limit 0,1 lock in share mode"),
                          {{QStringLiteral("a"), Atividade}})
          .value(0);
  QString responsavel = Responsavel;
  if (!atividade.isEmpty()) {
    if (responsavel.isEmpty()) responsavel = atividade.value(0);
    // "\r\n" stands first in the pattern so that it counts as one line end; blank entries are
    // dropped in the loop at the end.
    seguidores = atividade.value(1).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  } else if (responsavel.isEmpty()) {
    // An unknown kind is registered only when the caller named no responsible; with one named, the
    // ticket is opened and icatividade stays as it is.
    ExecutaSqlLancamento(QStringLiteral("insert into icatividade (nomeatividade,responsavel) values (:a,:r)"),
                         {{QStringLiteral("a"), Atividade}, {QStringLiteral("r"), ResponsavelPadrao}}, Rede);
  }
  // Catches a kind just registered, a kind stored with a blank responsible, and a caller's text of
  // blanks only, which passed the isEmpty tests above.
  if (responsavel.trimmed().isEmpty()) responsavel = ResponsavelPadrao;
  QString setor = LinhasComParametros(Rede, QStringLiteral("select setor from vendedor where apelido=:a limit 0,1"),
                                      {{QStringLiteral("a"), responsavel}})
                      .value(0)
                      .value(0);
  if (setor.trimmed().isEmpty()) setor = QStringLiteral("Indefinido");
  // The moments as the server's clock and the caller's deadline give them; an
  // empty deadline is null.
  const auto momento = [](const QString& texto) {
    // Bound as a parameter, the text "null" would be sent as a word and not as SQL NULL, hence the
    // empty QVariant.
    const QString iso = DataHoraSqlSemAspas(texto);
    return iso == u"null" ? QVariant() : QVariant(iso);
  };
  // The server's clock is read once, so the ticket and its progress rows carry the same start.
  const QVariant agora = momento(AgoraServidor(Rede).DataHoraTexto), prazo = momento(Prazo);
  ExecutaSqlLancamento(
      QStringLiteral("insert into atendcli (empresa,Setor,numero,inicio,atendente,resumoproblema,prioridade,sistema,"
                     "versao,cliente,contato,problema,responsavel,objeto,PrazoConclusao,cobradocalimo,total) values "
                     "(:empresa,:setor,:numero,:inicio,:atendente,:resumo,:prioridade,:sistema,:versao,:cliente,"
                     ":contato,:problema,:responsavel,:objeto,:prazo,1,:total)"),
      {{QStringLiteral("empresa"), Empresa.isEmpty() ? EmpresaUsuario : Empresa},
       {QStringLiteral("setor"), setor},
       {QStringLiteral("numero"), Numero},
       {QStringLiteral("inicio"), agora},
       {QStringLiteral("atendente"), Atendente.isEmpty() ? Usuario : Atendente},
       {QStringLiteral("resumo"), Atividade.trimmed()},
       {QStringLiteral("prioridade"), Prioridade},
       {QStringLiteral("sistema"), Sistema.trimmed()},
       {QStringLiteral("versao"), Versao.trimmed()},
       {QStringLiteral("cliente"), ClienteDoAtendimento(Cliente)},
       {QStringLiteral("contato"), Contato.trimmed()},
       {QStringLiteral("problema"), Problema.trimmed()},
       {QStringLiteral("responsavel"), responsavel},
       {QStringLiteral("objeto"), Objeto.trimmed()},
       {QStringLiteral("prazo"), prazo},
       {QStringLiteral("total"), double(Total)}},
      Rede);
  const auto andamento = [&](const QString& tipo, const QString& atendente, const QString& texto) {
    ExecutaSqlLancamento(QStringLiteral("insert into andamat (tipo,numero,atendenteorigem,atendente,inicio,prazo,"
                                        "Andamento) values (:tipo,:numero,:origem,:atendente,:inicio,:prazo,:texto)"),
                         {{QStringLiteral("tipo"), tipo},
                          {QStringLiteral("numero"), Numero},
                          {QStringLiteral("origem"), Usuario},
                          {QStringLiteral("atendente"), atendente},
                          {QStringLiteral("inicio"), agora},
                          {QStringLiteral("prazo"), prazo},
                          {QStringLiteral("texto"), texto}},
                         Rede);
  };
  const QString resolva = QStringLiteral("<- Resolva ->\r\n") + Atividade.trimmed();
  andamento(QStringLiteral("R"), responsavel, resolva);
  andamento(QStringLiteral("S"), responsavel, resolva);
  for (const QString& seguidor : seguidores) {
    // The responsible already has rows "R" and "S", so a follower of the same name is skipped.
    // With responsible "B2", the list "A1", "", "B2" gives one "A" row, for "A1".
    if (seguidor.trimmed().isEmpty() ||
        MaiusculoSemAspas(seguidor).trimmed() == MaiusculoSemAspas(responsavel).trimmed())
      continue;
    andamento(QStringLiteral("A"), seguidor.trimmed(), QStringLiteral("<- Acompanhe ->\r\n") + Atividade.trimmed());
  }
}
}  // namespace

void CriaAtendimento(TZConnection* Rede, const QString& Usuario, const QString& EmpresaUsuario, const QString& Numero,
                     const QString& Atividade, const QString& Prioridade, const QString& Sistema, const QString& Versao,
                     const QString& Cliente, const QString& Contato, const QString& Problema, const QString& Objeto,
                     const QString& Prazo, const QString& Atendente, const QString& Responsavel, Currency Total,
                     const QString& Empresa) {
  if (Numero.trimmed().isEmpty()) return;
  // The ticket, its progress rows and a kind seen for the first time are one
  // posting; the kind is read under lock, so that two workstations opening a
  // ticket of a new kind at once add it once (the second waits and reads it).
  const bool avulso = !EmLancamento(Rede);
  try {
    ExecutaLancamento(
        [&] {
          criaAtendimentoNoLancamento(Rede, Usuario, EmpresaUsuario, Numero, Atividade, Prioridade, Sistema, Versao,
                                      Cliente, Contato, Problema, Objeto, Prazo, Atendente, Responsavel, Total,
                                      Empresa);
        },
        Rede);
  } catch (const EDatabaseError& e) {
    // Inside the caller's posting the failure is the caller's; on its own the
    // ticket is not stored and the user is told, as a failed statement was.
    if (!avulso) throw;
    GravaLog(QStringLiteral("Inclusão de Atendimento"),
             QStringLiteral("Atendimento não gravado = ") + Numero + QStringLiteral(" ") + e.Message());
    MostraMensagem(Usuario + QStringLiteral(", o atendimento ") + Numero +
                       QStringLiteral(" não foi gravado, nada foi alterado: ") + e.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  }
}

void DefineAbreAtividadeVinculada(AberturaAtividadeVinculada a) { aberturaAtividade() = std::move(a); }

bool AbreAtividadeVinculada(const QString& Documento, const QString& Cliente) {
  // Calling an empty std::function throws std::bad_function_call, so without an installed opener
  // the call is left out.
  if (aberturaAtividade()) aberturaAtividade()(Documento, Cliente);
  return true;
}

QString InsereContratoCliente(TZConnection* Rede, const QString& Empresa, const QString& Cliente,
                              const QString& Vendedor, const QDate& Hoje, bool ClienteDesde) {
  const QString contador = QStringLiteral("clicont.numerocontrato");
  QString numero;
  ExecutaLancamento(
      [&] {
        // Emptied inside the body, not only at its declaration, so the result depends on this run
        // alone: the return for an existing contract must leave it empty.
        numero.clear();
        // The contracts' counter row, written first: locked until this posting
        // ends, it makes a contract drawn at another workstation (on any node of
        // a cluster) wait for this one, and read what it stored.
        ExecutaSqlLancamento(QStringLiteral("insert ignore into contadorcodigo (nome,ultimo) values (:c,0)"),
                             {{QStringLiteral("c"), contador}}, Rede);
        // ultimo is not read back: the number comes from the highest one in clicont, so the count
        // also rises when the customer turns out to have a contract already.
        ExecutaSqlLancamento(QStringLiteral("update contadorcodigo set ultimo=ultimo+1 where nome=:c"),
                             {{QStringLiteral("c"), contador}}, Rede);
        if (!LinhasComParametros(Rede, QStringLiteral("select recno from clicont where cliente=:c limit 1 for update"),
                                 {{QStringLiteral("c"), Cliente}})
                 .isEmpty())
          return;
        const QList<QStringList> ultimo = LinhasComParametros(
            Rede, QStringLiteral("select numerocontrato from clicont order by numerocontrato desc limit 0,1 for update"),
            {});
        // Takes the digits before the slash, whatever the year: "0041/24" gives 42, stored in 2025
        // as "0042/25". An empty table, or a prefix that is not a number, counts as 0 and so
        // starts at 1.
        int n = (ultimo.isEmpty() ? QString() : ultimo.first().value(0)).left(4).toInt() + 1;
        // Walks upwards past numbers already stored: if "0042/25" is taken, "0043/25" is tried
        // next.
        do {
          numero = QStringLiteral("%1/%2").arg(n++, 4, 10, QLatin1Char('0')).arg(Hoje.toString(QStringLiteral("yy")));
        } while (!LinhasComParametros(Rede, QStringLiteral("select recno from clicont where numerocontrato=:n for update"),
                                      {{QStringLiteral("n"), numero}})
                      .isEmpty());
        // The term is 365 days, not a calendar year: from 10/03/2025 it ends on 10/03/2026, but
        // from 15/01/2024, across a 29 February, on 14/01/2025.
        ParametrosSql v{{QStringLiteral("empresa"), Empresa},
                        {QStringLiteral("cliente"), Cliente},
                        {QStringLiteral("inicio"), Hoje},
                        {QStringLiteral("termino"), Hoje.addDays(365)},
                        {QStringLiteral("numero"), numero},
                        {QStringLiteral("vendedor"), Vendedor}};
        // The value, the column and the placeholder for clientedesde depend on the same flag in
        // three places; they must be changed together, or the statement and its parameters no
        // longer match.
        if (ClienteDesde) v.append({QStringLiteral("desde"), Hoje});
        ExecutaSqlLancamento(
            QStringLiteral("insert into clicont (empresa,familia,cliente,tiposenha,") +
                (ClienteDesde ? QStringLiteral("clientedesde,") : QString()) +
                QStringLiteral("inicio,termino,diavencimento,tipo,numerocontrato,vendedor,status) VALUES "
                               "(:empresa,'Quindar',:cliente,'-1',") +
                (ClienteDesde ? QStringLiteral(":desde,") : QString()) +
                QStringLiteral(":inicio,:termino,'5','Ouro',:numero,:vendedor,'FECHAMENTO')"),
            v, Rede);
      },
      Rede);
  return numero;
}

namespace {
// A contract of the session's road: a failure is told and logged, as a
// statement's failure is, and the routine goes on with the next customer.
QString insereContratoOuAvisa(const SessaoPrograma& S, const QString& Empresa, const QString& Cliente,
                              const QString& Vendedor, const QDate& Hoje, bool ClienteDesde) {
  try {
    return InsereContratoCliente(S.Rede, Empresa, Cliente, Vendedor, Hoje, ClienteDesde);
  } catch (const std::exception& e) {
    const QString motivo = QString::fromUtf8(e.what());
    GravaLog(AutorLogDe(S), QStringLiteral("Inclusão de Contrato"),
             QStringLiteral("Contrato não gravado = ") + Cliente + QStringLiteral(" ") + motivo);
    MostraMensagem(S.Apelido() + QStringLiteral(", o contrato do cliente ") + Cliente +
                       QStringLiteral(" não foi gravado, nada foi alterado: ") + motivo,
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    // Empty here too, as for a customer who already had a contract, so a caller that tests the
    // number logs an inclusion only for a contract really stored.
    return {};
  }
}
}  // namespace

void CriaContratoCliente(const SessaoPrograma& S, const QString& Titulo, const QString& Cliente, const QString& Prazo,
                         const QString& Vendedor, const QString& Empresa,
                         const std::function<void(int, int)>& Progresso) {
  const QDate hoje = QDate::fromString(AgoraServidor(S.Rede).DataTexto, QStringLiteral("dd/MM/yyyy"));
  bool okPrazo = false;
  // A Prazo that is not a positive whole number becomes 3 days. On 20/05/2025, "10" gives
  // "30/05/2025 17:00:00", while "0" or "abc" gives "23/05/2025 17:00:00".
  const int dias = Prazo.toInt(&okPrazo);
  const QString vencimento =
      hoje.addDays(okPrazo && dias > 0 ? dias : 3).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 17:00:00");
  if (!Cliente.isEmpty()) {
    // A look without lock that spares the posting for a customer who has a contract;
    // InsereContratoCliente repeats it under lock. The log row is written only when a number came
    // back.
    if (!kvschema::TemLinha(S.Rede, QStringLiteral("select recno from clicont where cliente=") + EntreAspas(Cliente)) &&
        !insereContratoOuAvisa(S, Empresa, Cliente, Vendedor, hoje, true).isEmpty())
      GravaLog(AutorLogDe(S), QStringLiteral("Inclusão de Contrato"),
               QStringLiteral("Inclusão de Contrato = ") + Cliente);
    return;
  }
  // The query has no distinct, so a customer with several sales can come up again; the later turn
  // finds the contract or ticket stored by the earlier one.
  const QStringList clientes = kvschema::Coluna(
      S.Rede, QStringLiteral("select cliente from venda inner join cliente on venda.cliente=cliente.fantasia"));
  int i = 0;
  for (const QString& cliente : clientes) {
    ++i;
    if (Progresso) Progresso(i, int(clientes.size()));
    // The date comes as the database writes it, not through a field's display text.
    QStringList contrato = kvschema::Linha(
        S.Rede, QStringLiteral("select date_format(ultimocontato,'%Y-%m-%d'),status from clicont where cliente=") +
                    EntreAspas(cliente));
    if (contrato.isEmpty()) {
      // In this run the contract is credited to the session's user, not to Vendedor, and
      // clientedesde is left unset. A contract made here is not chased in the same turn.
      insereContratoOuAvisa(S, Empresa, cliente, S.Apelido(), hoje, false);
      continue;
    }
    const QDate ultimo = QDate::fromString(contrato.value(0).left(10), QStringLiteral("yyyy-MM-dd"));
    // Chased only while the status is "FECHAMENTO" and the last contact is over 30 days old: on
    // 31/05 a contact of 01/05 is 30 days back and skipped, on 01/06 it is 31 and chased. A null
    // date reads as empty text, is invalid and skips too.
    if (contrato.value(1) != u"FECHAMENTO" || !ultimo.isValid() || ultimo.daysTo(hoje) <= 30) continue;
    // The customer's chase ticket looked for under lock in the posting that opens
    // it: two workstations chasing at once open one ticket per customer.
    try {
      ExecutaLancamento(
          [&] {
            // Customer and title together identify the chase. The look covers atendcli, the open
            // tickets, so one that has left the table for the concluded ones no longer holds back
            // a new chase.
            if (!LinhasComParametros(S.Rede,
                                     QStringLiteral("select recno from atendcli where cliente=:c and "
                                                    "resumoproblema=:t limit 0,1 for update"),
                                     {{QStringLiteral("c"), cliente}, {QStringLiteral("t"), Titulo}})
                     .isEmpty())
              return;
            // Runs inside this posting, so a failed number draw or insert comes out as an
            // exception, undoes the posting and reaches the catch below. Titulo doubles as the
            // activity kind, whose responsible takes the ticket because Responsavel is empty.
            CriaAtendimento(
                S.Rede, S.Apelido(), S.Empresa,
                ProximoNumeroAtividade(SorteioNumero{S.Rede, NumeracaoMultiEmpresa, S.Maquina, S.Apelido()}, S.Empresa),
                Titulo, QStringLiteral("NORMAL"), QStringLiteral("KELVOR"), QStringLiteral("9.99.999"), cliente,
                QStringLiteral("O MESMO"),
                QStringLiteral("Favor Viabilizar Fechamento de Contrato para o cliente ") + cliente +
                    QStringLiteral(".\r\nSe não quizer que eu volte a enviar mensagem de cobrança de fechamento "
                                   "de contrato coloque no Status no cadastro de Controle de Contratos  cliente "
                                   "(FALIU ou TROCOU ou NAO QUER) mas tenha muito cuidado ao fazer essa "
                                   "classificação do cliente pois você terá de responder por uma classificação "
                                   "incorreta."),
                QString(), vencimento, QString(), QString(), Currency(0), QString());
          },
          S.Rede);
    } catch (const EDatabaseError& e) {
      // Only this customer's posting was undone; tickets of earlier customers stay and the loop
      // goes on.
      GravaLog(AutorLogDe(S), QStringLiteral("Inclusão de Atendimento"),
               QStringLiteral("Atendimento não gravado = ") + cliente + QStringLiteral(" ") + e.Message());
      MostraMensagem(S.Apelido() + QStringLiteral(", o atendimento do contrato do cliente ") + cliente +
                         QStringLiteral(" não foi gravado, nada foi alterado: ") + e.Message(),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    }
  }
  QCoreApplication::processEvents();
}

void RegistraPontoEletronico(TZConnection* Rede, const QString& Usuario, const QString& Alerta, const QString& Inicio,
                             const QString& Fim) {
  if (Alerta == u"1") MostraAlerta(QStringLiteral("Montando Arquivo de Ponto Eletrônico"));
  // Only a flag of exactly "S" turns the weekly schedule on; without it horarios stays empty and
  // the expected times below all become null.
  const bool escala = kvschema::Valor(Rede, QStringLiteral("select RegistraPontoEletronico from vendedor where "
                                                           "apelido=") +
                                                EntreAspas(Usuario)) == u"S";
  QStringList colunas;
  for (const char* d : Dias)
    for (const char* t : Turnos) colunas << QLatin1String(d) + QLatin1String(t);
  const QStringList horarios =
      escala ? kvschema::Linha(Rede, QStringLiteral("select ") + colunas.join(u',') +
                                         QStringLiteral("  from vendedor where apelido=") + EntreAspas(Usuario))
             : QStringList();
  const QDate inicio = QDate::fromString(Inicio, QStringLiteral("dd/MM/yyyy"));
  const QDate fim = QDate::fromString(Fim, QStringLiteral("dd/MM/yyyy"));
  // One posting, each day's row read under lock: another workstation storing the
  // same employee's day meanwhile (the sheet built while he punches) is waited
  // for and its row taken, instead of a second row of the day beside it. A
  // posting that fails is told and logged, and leaves the days as they were.
  try {
    ExecutaLancamento(
        [&] {
          // The first day is taken whatever Fim says: 10/03 to 12/03 covers three days, 10/03 to
          // 08/03 or to an unreadable Fim just 10/03. An unreadable Inicio gives an invalid date
          // and no day at all.
          for (QDate dia = inicio; dia.isValid() && (dia == inicio || dia <= fim); dia = dia.addDays(1)) {
            const int semana = dia.dayOfWeek() - 1;  // Monday 0 ... Sunday 6
            // A blank schedule time stays null: a "0" would read back as midnight, a time a
            // shift may really start or end at.
            QStringList previstos;
            for (int t = 0; t < 4; ++t) {
              // For Wednesday, semana is 2, so t = 1 reads index 9, "QuaSaidaturnoum". value()
              // returns empty text when the schedule was not loaded.
              const QString h = horarios.value(semana * 4 + t).trimmed();
              previstos << (h.isEmpty() ? QStringLiteral("null") : EntreAspas(h));
            }
            const QString data = DataSql(dia.toString(QStringLiteral("dd/MM/yyyy")));
            // In MySQL concat gives null as soon as one part is null, hence the coalesce around
            // each time. The joined text is empty only when all four times are, so a day with a
            // single expected time filled counts as planned and is left alone.
            const QStringList linha = kvschema::Linha(
                Rede, QStringLiteral(
                          "select recno,concat(coalesce(entradaprevistaturnoum,''),coalesce(saidaprevistaturnoum,''),"
                          "coalesce(entradaprevistaturnodois,''),coalesce(saidaprevistaturnodois,'')) from ponto "
                          "where usuario=") +
                          EntreAspas(Usuario) + QStringLiteral(" and data=") + data +
                          QStringLiteral(" order by recno limit 1 for update"));
            // True only for a Sunday of a user without the "S" flag: a new row then names just
            // user and date, and the expected times take the table's defaults, whereas the other
            // insert writes all four explicitly.
            const bool semEscala = !escala && semana == 6;
            if (linha.isEmpty()) {
              if (semEscala)
                ExecutaSql(QStringLiteral("insert into ponto  (usuario,data) VALUES (") + EntreAspas(Usuario) + u',' +
                               data + u')',
                           Rede);
              else
                ExecutaSql(
                    QStringLiteral("insert into ponto  (usuario,data,entradaprevistaturnoum,saidaprevistaturnoum,"
                                   "entradaprevistaturnodois,saidaprevistaturnodois)  VALUES (") +
                        EntreAspas(Usuario) + u',' + data + u',' + previstos.join(u',') + u')',
                    Rede);
            } else if (escala && linha.value(1).isEmpty()) {
              // The punches already recorded on the day stay.
              ExecutaSql(QStringLiteral("update ponto set entradaprevistaturnoum=") + previstos[0] +
                             QStringLiteral(",saidaprevistaturnoum=") + previstos[1] +
                             QStringLiteral(",entradaprevistaturnodois=") + previstos[2] +
                             QStringLiteral(",saidaprevistaturnodois=") + previstos[3] +
                             QStringLiteral(" where recno=") + EntreAspas(linha.value(0)),
                         Rede);
            }
          }
        },
        Rede);
  } catch (const std::exception& e) {
    const QString motivo = QString::fromUtf8(e.what());
    GravaLog(QStringLiteral("Ponto Eletrônico"),
             QStringLiteral("Dias do ponto não gravados = ") + Usuario + QStringLiteral(" ") + motivo);
    MostraMensagem(Usuario + QStringLiteral(", os dias do ponto de ") + Inicio + QStringLiteral(" a ") + Fim +
                       QStringLiteral(" não foram gravados, nada foi alterado: ") + motivo,
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  }
  // Reached after a failure as well, since the catch does not throw again.
  if (Alerta == u"1") MostraAlerta(QString());
}

void CarregaFotoUsuario(const SessaoPrograma& S) {
  const QString usuario = EntreAspas(S.Apelido());
  // The user's row is made once: looked for under lock, so that the first login
  // of a user on two workstations at once waits for the other's row and makes
  // no second one.
  try {
    ExecutaLancamento(
        [&] {
          if (LinhasComParametros(S.Rede,
                                  QStringLiteral("select recno from usuario where usuario=:u limit 1 for update"),
                                  {{QStringLiteral("u"), S.Apelido()}})
                  .isEmpty())
            ExecutaSqlLancamento(QStringLiteral("insert into usuario (usuario) values (:u)"),
                                 {{QStringLiteral("u"), S.Apelido()}}, S.Rede);
        },
        S.Rede);
  } catch (const EDatabaseError& e) {
    GravaLog(AutorLogDe(S), QStringLiteral("Usuários Ativos"),
             QStringLiteral("Acesso não registrado = ") + S.Apelido() + QStringLiteral(" ") + e.Message());
    MostraMensagem(S.Apelido() + QStringLiteral(", o registro do seu acesso não foi gravado: ") + e.Message() +
                       QStringLiteral(" !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    // The update below needs the row that this posting was to make sure of, so nothing more is
    // recorded for this login.
    return;
  }
  // Builds an assignment such as "Foto=(select Foto from vendedor where apelido=... limit 1)", so
  // the server copies the picture between tables without sending it to the workstation. limit 1 is
  // needed because a subquery with two rows is an error there; with no row the picture becomes
  // null.
  const auto foto = [&](const char* coluna) -> QString {
    return QLatin1String(coluna) + QStringLiteral("=(select ") + QLatin1String(coluna) +
           QStringLiteral(" from vendedor where apelido=") + usuario + QStringLiteral(" limit 1)");
  };
  const QString agora = DataHoraSql(AgoraServidor(S.Rede).DataHoraTexto);
  // Overwrites what the user's previous login left. Version, computer, sector and sex come from
  // program-wide variables and not from S, so they must be filled before this is called.
  ExecutaSql(QStringLiteral("update usuario set versao=") + EntreAspas(VersaoPrograma) + QStringLiteral(",micro=") +
                 EntreAspas(NomeComputador) + QStringLiteral(",data=") + agora + QStringLiteral(",dataatividade=") +
                 agora + QStringLiteral(",setor=") + EntreAspas(SetorUsuarioLogado) + QStringLiteral(",sexo=") +
                 EntreAspas(SexoUsuarioLogado) + QStringLiteral(",tipo=") + EntreAspas(S.Login.Tipo) + u',' +
                 foto("Foto") + u',' + foto("Foto48x48") + u',' + foto("Foto32x32") + u',' + foto("Foto22x22") +
                 QStringLiteral(",sistema=") + EntreAspas(S.Modulo.trimmed()) + QStringLiteral(" where usuario=") +
                 usuario,
             S.Rede);
}

void DefineAtivaAssistente(AberturaAssistente a) { aberturaAssistente() = std::move(a); }

void AtivaAssistente(const SessaoPrograma& S) {
  if (assistenteCriado || S.Modulo.toUpper() == u"CALIMO") return;
  if (!S.OpcaoLocalAtiva(QStringLiteral("quastroativo"))) return;
  if (QFile::exists(CaminhoPrograma(QStringLiteral("\\noqs.ini")))) return;
  if (!kvschema::TemLinha(S.Rede, QStringLiteral("select recno from usuario where usuario<>") +
                                      EntreAspas(S.Apelido()) + QStringLiteral(" order by dataatividade desc,usuario")))
    return;
  // Tested before the flag is set: a login with no opener installed yet leaves a later call free
  // to open the window.
  if (!aberturaAssistente()) return;
  // Set before the opener runs, so a call that arrives while the window is opening finds it set
  // and returns.
  assistenteCriado = true;
  if (KvTempo) KvTempo->TempoAlerta->SetEnabled(true);
  // The workstation's alerts start anew, unless there is no ticket at all.
  if (!TabelaComRegistro(QStringLiteral("atendcli"), {}, {}, {}, 0, S.Rede))
    ExecutaSql(QStringLiteral("delete from ") + S.TabelaMaquina(QStringLiteral("quastroalerta")), S.Rede);
  if (KvTempo) KvTempo->TempoFilme->SetEnabled(true);
  // The first parentheses fetch the stored function, the second call it; it runs last, after the
  // timers and the alert list are dealt with.
  aberturaAssistente()();
}
