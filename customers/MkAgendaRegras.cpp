#include "customers/MkAgendaRegras.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <exception>

#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "customers/RegistroSql.h"
#include "db/ConflitoAlteracao.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

const QString kFormatoAgenda = QStringLiteral("dd/MM/yyyy hh:mm:ss");

QVariant quandoAgenda(const QDateTime& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDateTime)); }

// The start as the messages and the organizer's deadline write it.
QString textoInicioAgenda(const QDateTime& d) { return d.isValid() ? d.toString(kFormatoAgenda) : QString(); }

RecusaAgenda recusaAgenda(const QString& Login, const QString& Texto, const char* Foco, const char* Pagina = "") {
  return {Login + Texto, QString::fromLatin1(Foco), QString::fromUtf8(Pagina)};
}

RecusaAgenda recusaDuplicadoAgenda(const QString& Login, const Agendamento& A) {
  return {TextoAgendamentoDuplicado(Login, A.Vendedor, A.Inicio), QStringLiteral("DbDocumento"),
          QStringLiteral("Complemento")};
}

// The checks of the save in their order, up to the question for a new one.
RecusaAgenda checaAgendamento(TZConnection* Rede, const Agendamento& A, bool Inclusao, const AutorAgenda& Autor,
                              const PerguntaAgenda& Pergunta, bool& Desistiu) {
  const QString& login = Autor.Login;
  if (!Autor.DireitoIncluir)
    return recusaAgenda(login, QStringLiteral(" você não tem direito a inluir Agendamento !!!"), "DataInicial");
  if (AgendamentoNoMesmoHorario(Rede, A.Vendedor, A.Inicio, Inclusao ? 0 : A.Recno))
    return recusaDuplicadoAgenda(login, A);
  if (Inclusao && Pergunta &&
      !Pergunta(login + QStringLiteral(", deseja incluir Novo Agendamento de [") + A.Cliente + QStringLiteral("] ?"))) {
    Desistiu = true;
    return {QString(), QStringLiteral("DbHoraInicio"), QString()};
  }
  if (A.Vendedor.trimmed().isEmpty())
    return recusaAgenda(login, QStringLiteral(", Nome do Funcionário não pode ficar em Branco !!!"), "EdVendedor");
  if (A.Inicio.isValid()) {
    const int ano = PrimeiroValorSql(Rede, QStringLiteral("select year(now())"), {}).toInt();
    if (A.Inicio.date().year() > ano + 2)
      return recusaAgenda(login, QStringLiteral(", O ano da visita não pode ser pra mais de 1 ano !!!"),
                          "DbHoraInicio");
  }
  if (!Inclusao) {
    if (A.Fim.isValid() && A.Conclusao.trimmed().isEmpty())
      return recusaAgenda(login,
                          QStringLiteral(", não é possível concluir um agendamento sem descrever a Conclusão !!!"),
                          "DbConclusao", "Conclusão da Visita");
    return {};
  }
  if (A.Observacao.trimmed().isEmpty())
    return recusaAgenda(login, QStringLiteral(", não é possível gerar Agendamento sem descrever a Observação !!!"),
                        "EdObservacao", "Observação");
  if (A.Fim.isValid() && A.Conclusao.trimmed().isEmpty() &&
      !PrimeiroValorSql(Rede,
                        QStringLiteral("select recno from icatividade where nomeatividade=:a and ativo='S' limit 0,1"),
                        {{QStringLiteral("a"), QString::fromLatin1(kAtividadeVisita)}})
           .isEmpty())
    return recusaAgenda(login,
                        QStringLiteral(", não é possível concluir um atendimento sem descrever a Conclusão !!!"),
                        "DbConclusao", "Conclusão da Visita");
  return {};
}

ParametrosSql valoresAgenda(const Agendamento& A) {
  return {{QStringLiteral("fantasia"), A.Cliente},
          {QStringLiteral("vendedor"), A.Vendedor},
          {QStringLiteral("contato"), A.Contato},
          {QStringLiteral("valor"), double(A.Valor)},
          {QStringLiteral("inicio"), quandoAgenda(A.Inicio)},
          {QStringLiteral("fim"), quandoAgenda(A.Fim)},
          {QStringLiteral("documento"), A.Documento},
          {QStringLiteral("conclusao"), A.Conclusao},
          {QStringLiteral("local"), A.Local},
          {QStringLiteral("observacao"), A.Observacao}};
}

// The statement with only the values it names (the binding refuses the others).
void executaAgenda(TZConnection* Rede, const QString& Sql, const ParametrosSql& Valores) {
  ParametrosSql usados;
  for (const ParametroSql& p : Valores) {
    const QRegularExpression nome(QStringLiteral(":") + p.Nome + QStringLiteral("\\b"));
    if (Sql.contains(nome)) usados.append(p);
  }
  ExecutaSqlLancamento(Sql, usados, Rede);
}

// The columns of agenda a change writes, as the panel holds them and as a row
// is read (LeAgendamento): both compare alike.
ValoresColunas colunasAgenda(const Agendamento& A) {
  return {{QStringLiteral("fantasia"), A.Cliente},
          {QStringLiteral("vendedor"), A.Vendedor},
          {QStringLiteral("datainicio"), A.Inicio.isValid() ? QVariant(A.Inicio) : QVariant()},
          {QStringLiteral("valor"), double(A.Valor)},
          {QStringLiteral("datafim"), A.Fim.isValid() ? QVariant(A.Fim) : QVariant()},
          {QStringLiteral("contato"), A.Contato},
          {QStringLiteral("vendagerada"), A.Documento},
          {QStringLiteral("conclusao"), A.Conclusao},
          {QStringLiteral("local"), A.Local},
          {QStringLiteral("observacao"), A.Observacao}};
}

// The ticket's columns that follow the appointment's.
struct ColunaAtendimentoAgenda {
  const char *Atendimento, *Agenda;
};
constexpr ColunaAtendimentoAgenda ColunasAtendimentoAgenda[] = {
    {"problema", "observacao"}, {"total", "valor"}, {"prazoconclusao", "datainicio"}, {"solucao", "conclusao"}};

AgendamentoLido leAgendamentoConsulta(TZConnection* Rede, qint64 Recno, bool Trava);

// The stored appointment read under lock inside a posting; one another
// workstation deleted meanwhile ends the posting with nothing written.
AgendamentoLido agendamentoTravado(TZConnection* Rede, qint64 Recno) {
  AgendamentoLido agora = leAgendamentoConsulta(Rede, Recno, true);
  if (!agora.Achou)
    throw std::runtime_error(QStringLiteral("o agendamento %1 foi excluído por outra estação: nada foi gravado")
                                 .arg(Recno)
                                 .toStdString());
  return agora;
}

// The stored appointment, read under lock, still linked to the document the
// panel showed: a ticket another workstation linked or unlinked since is not
// the one whose entries or receivables the user acted on.
void exigeDocumentoLido(TZConnection* Rede, qint64 Recno, const QString& Documento) {
  const QString guardado = agendamentoTravado(Rede, Recno).A.Documento.trimmed();
  if (guardado == Documento.trimmed()) return;
  throw std::runtime_error(
      QStringLiteral("o documento vinculado ao agendamento %1 foi alterado em outra estação para [%2]: nada foi gravado")
          .arg(Recno)
          .arg(guardado)
          .toStdString());
}

// The stored appointment, read under lock, still the visit the panel showed:
// its ticket (as above), customer, seller, start and end. One another
// workstation moved, gave to another seller or customer, or concluded since is
// not the visit the user confirmed or was asked to delete.
void exigeVisitaLida(TZConnection* Rede, const Agendamento& Lido, const char* Nada) {
  exigeDocumentoLido(Rede, Lido.Recno, Lido.Documento);
  const Agendamento agora = agendamentoTravado(Rede, Lido.Recno).A;
  if (agora.Cliente == Lido.Cliente && agora.Vendedor == Lido.Vendedor && agora.Inicio == Lido.Inicio &&
      agora.Fim == Lido.Fim)
    return;
  throw std::runtime_error(QStringLiteral("o agendamento %1 foi alterado em outra estação (%2, %3 em %4%5): nada foi %6")
                               .arg(Lido.Recno)
                               .arg(agora.Cliente, agora.Vendedor, textoInicioAgenda(agora.Inicio),
                                    agora.Fim.isValid() ? QStringLiteral(", concluído") : QString(),
                                    QString::fromUtf8(Nada))
                               .toStdString());
}

// The change of a stored appointment and of the ticket it is linked to: only
// what the user changed since the panel read it (Lido), so a column another
// workstation changed meanwhile stays; the columns both changed take the
// user's value and are answered. Documento receives the ticket the stored
// appointment names after the change.
ConflitosColunas alteraAgendamento(TZConnection* Rede, const Agendamento& A, const Agendamento& Lido,
                                   const QString& Login, QString& Documento) {
  const bool concluida = A.Fim.isValid();
  const AgendamentoLido agora = agendamentoTravado(Rede, A.Recno);
  // A visit concluded at another workstation since the panel read it open is
  // closed: its data opens locked, and a change merged now would rewrite the
  // conclusion given, or move and stamp the ticket of a visit already done.
  if (!Lido.Fim.isValid() && agora.A.Fim.isValid())
    throw std::runtime_error(QStringLiteral("o agendamento %1 foi concluído em outra estação (%2, %3): nada foi gravado")
                                 .arg(A.Recno)
                                 .arg(textoInicioAgenda(agora.A.Fim), agora.A.Conclusao.trimmed())
                                 .toStdString());
  ValoresColunas atual = colunasAgenda(A);
  // An open visit never takes its end away.
  if (!concluida)
    atual.removeIf([](const ValorColuna& c) { return c.Nome == u"datafim"; });
  const GravacaoDeColunas g = ColunasParaGravar(colunasAgenda(Lido), atual, colunasAgenda(agora.A));
  const ColunasAlteradas& escritas = g.Colunas;
  ParametrosSql v;
  const QStringList sets = AtribuicoesDasColunas(escritas, v);
  if (!sets.isEmpty()) {
    v.append({QStringLiteral("recno"), A.Recno});
    ExecutaSqlLancamento(QStringLiteral("update agenda set ") + sets.join(u',') + QStringLiteral(" where recno=:recno"),
                         v, Rede);
  }
  const ConflitosColunas conflitos = g.Conflitos;
  // The ticket the visit names now: the user's when he changed it, else the
  // stored one, which another workstation may have linked since the panel read
  // it; the ticket the panel showed is no longer this visit's.
  const auto vinculo = std::find_if(escritas.cbegin(), escritas.cend(),
                                    [](const ColunaAlterada& e) { return e.Nome == u"vendagerada"; });
  Documento = vinculo != escritas.cend() ? vinculo->Atual.toString() : agora.A.Documento;
  if (!Documento.contains(QStringLiteral("AT-"))) return conflitos;
  QStringList ticket;
  ParametrosSql t;
  if (concluida) ticket << QStringLiteral("fim=now(),retornocliente=now()");
  for (const ColunaAtendimentoAgenda& c : ColunasAtendimentoAgenda) {
    const QString origem = QLatin1String(c.Agenda);
    const auto mudou = std::find_if(escritas.cbegin(), escritas.cend(),
                                    [&](const ColunaAlterada& e) { return e.Nome == origem; });
    if (mudou == escritas.cend()) continue;
    ticket << QLatin1String(c.Atendimento) + QStringLiteral("=:") + origem;
    t.append({origem, mudou->Atual});
  }
  if (!ticket.isEmpty()) {
    // One ticket: of that number, the visit's customer's. Another company of
    // the group numbers its tickets alike, and its ticket of the same number,
    // another customer's, is not this visit's.
    // The ticket was opened for the customer the visit had as stored, not for
    // one typed now; one written without its customer goes with the number, and
    // so does the only ticket of the number: a visit whose customer was changed
    // before keeps reaching it (its ticket still names the first customer).
    // Every ticket of the number is taken first, so the count is of them as
    // stored now.
    const ValoresSql numero{{QStringLiteral("documento"), Documento}};
    const int tickets =
        PrimeiroValorSql(Rede, QStringLiteral("select count(*) from atendcli where numero=:documento for update"),
                         numero)
            .toInt();
    const QString recno = PrimeiroValorSql(
        Rede,
        QStringLiteral("select recno from atendcli where numero=:documento and (Cliente=:cliente or "
                       "coalesce(Cliente,'')='' or :unico) order by coalesce(Cliente=:cliente,0) desc,recno limit 1 "
                       "for update"),
        numero + ValoresSql{{QStringLiteral("cliente"), agora.A.Cliente},
                            {QStringLiteral("unico"), tickets == 1 ? 1 : 0}});
    if (!recno.isEmpty()) {
      t.append({QStringLiteral("recnoticket"), recno});
      ExecutaSqlLancamento(QStringLiteral("update atendcli set ") + ticket.join(u',') +
                               QStringLiteral(" where recno=:recnoticket"),
                           t, Rede);
    }
  }
  CarimbaEntradasAtendimento(Rede, Documento,
                             concluida ? QStringLiteral("<- Visita Concluída por ") + Login + QStringLiteral(" ->")
                                       : QStringLiteral("<- Alteração feita por ") + Login + QStringLiteral(" ->"));
  return conflitos;
}

// A new appointment: a concluded one alone; an open one with the day's ticket of
// the customer, made when there is none.
void incluiAgendamento(TZConnection* Rede, const Agendamento& A, const AutorAgenda& Autor, ResultadoAgenda& R) {
  ParametrosSql v = valoresAgenda(A);
  R.Atendimento.clear();
  R.Documento = A.Documento;
  if (A.Fim.isValid()) {
    executaAgenda(Rede, QStringLiteral("insert into agenda (fantasia,vendedor,contato,valor,datainicio,datafim,"
                                        "vendagerada,conclusao,local,observacao) values (:fantasia,:vendedor,"
                                        ":contato,:valor,:inicio,:fim,:documento,:conclusao,:local,:observacao)"),
                         v);
  } else {
    const ValoresSql vendedor{{QStringLiteral("v"), A.Vendedor}};
    QString empresa =
        PrimeiroValorSql(Rede, QStringLiteral("select empresa from vendedor where nome=:v limit 0,1"), vendedor);
    if (empresa.isEmpty())
      empresa =
          PrimeiroValorSql(Rede, QStringLiteral("select empresa from revenda where fantasia=:v limit 0,1"), vendedor);
    QString responsavel =
        PrimeiroValorSql(Rede, QStringLiteral("select apelido from vendedor where nome=:v limit 0,1"), vendedor);
    if (responsavel.isEmpty()) responsavel = Autor.Login;
    // The ticket of the day: its deadline is the start of the day's first visit.
    // A locking read: the customer's ticket another workstation stored since
    // this posting's first read (a visit of another seller that day) is found,
    // and one it is storing is waited for, so the day keeps one ticket.
    const bool existe = !PrimeiroValorSql(Rede,
                                          QStringLiteral("select recno from atendcli where ResumoProblema=:a and "
                                                         "prazoconclusao>=:dia and prazoconclusao<:seguinte and "
                                                         "Cliente=:c limit 0,1 for update"),
                                          {{QStringLiteral("a"), QString::fromLatin1(kAtividadeVisita)},
                                           {QStringLiteral("dia"), QDateTime(A.Inicio.date(), QTime(0, 0))},
                                           {QStringLiteral("seguinte"), QDateTime(A.Inicio.date().addDays(1), QTime(0, 0))},
                                           {QStringLiteral("c"), A.Cliente}})
                             .isEmpty();
    if (!existe) {
      QString empresaNumero = PrimeiroValorSql(
          Rede, QStringLiteral("select empresa from vendedor where apelido=:l limit 0,1"), {{QStringLiteral("l"), Autor.Login}});
      if (empresaNumero.isEmpty()) empresaNumero = Autor.EmpresaLocal;
      QString erro;
      R.Atendimento = ProximoNumero(SorteioNumero{Rede, Autor.MultiEmpresa, Autor.Maquina, Autor.Login},
                                    empresaNumero, QStringLiteral("AT"), QStringLiteral("concluid"), &erro);
      if (R.Atendimento.isEmpty())
        throw std::runtime_error(QString(QStringLiteral("não foi possível numerar o atendimento: ") + erro).toStdString());
      CriaAtendimento(Rede, Autor.Login, Autor.EmpresaLocal, R.Atendimento, QString::fromLatin1(kAtividadeVisita),
                      QStringLiteral("NORMAL"), QStringLiteral("KELVOR"), QStringLiteral("9.99.999"), A.Cliente,
                      A.Contato, A.Observacao, A.Documento, textoInicioAgenda(A.Inicio), Autor.Login, responsavel,
                      Currency(ArredondaDuasCasas(double(A.Valor))), empresa);
    }
    if (A.Documento.trimmed().isEmpty()) R.Documento = R.Atendimento;
    v.append({QStringLiteral("documento"), R.Documento});
    v.append({QStringLiteral("login"), Autor.Login});
    executaAgenda(Rede, QStringLiteral("insert into agenda (fantasia,vendedor,contato,valor,datainicio,vendagerada,"
                                        "quemmarcou,datahoramarcou,conclusao,local,observacao) values (:fantasia,"
                                        ":vendedor,:contato,:valor,:inicio,:documento,:login,now(),:conclusao,:local,"
                                        ":observacao)"),
                         v);
  }
  R.Recno = PrimeiroValorSql(Rede, QStringLiteral("select last_insert_id()"), {}).toLongLong();
}

// A duplicate met under the lock: the transaction is undone, the user told
// which seller's moment is taken.
struct DuplicadoAgenda {
  QString Vendedor;
  QDateTime Inicio;
};

// In a posting: the seller's moment free of visits other than Recno. Two
// workstations booking one seller wait for each other on his row; the second
// one then finds the first one's visit.
void exigeHorarioLivre(TZConnection* Rede, const QString& Vendedor, const QDateTime& Inicio, qint64 Recno) {
  PrimeiroValorSql(Rede, QStringLiteral("select recno from vendedor where nome=:v for update"),
                   {{QStringLiteral("v"), Vendedor}});
  if (AgendamentoNoMesmoHorario(Rede, Vendedor, Inicio, Recno, true)) throw DuplicadoAgenda{Vendedor, Inicio};
}

// In a posting: the moment a change leaves visit Recno at, free of the seller's
// other visits. The change writes only the seller or start its user changed;
// the other stays as stored, which another workstation may have changed since
// the visit was read: the stored row, read under lock, gives it.
void exigeHorarioLivreNaAlteracao(TZConnection* Rede, qint64 Recno, const QString& Vendedor, bool MudouVendedor,
                                  const QDateTime& Inicio, bool MudouInicio) {
  exigeHorarioLivre(Rede, Vendedor, Inicio, Recno);
  const Agendamento gravado = agendamentoTravado(Rede, Recno).A;
  const QString vendedor = MudouVendedor ? Vendedor : gravado.Vendedor;
  const QDateTime inicio = MudouInicio ? Inicio : gravado.Inicio;
  if (vendedor != Vendedor || inicio != Inicio) exigeHorarioLivre(Rede, vendedor, inicio, Recno);
}

}  // namespace

namespace {
AgendamentoLido leAgendamentoConsulta(TZConnection* Rede, qint64 Recno, bool Trava) {
  AgendamentoLido r;
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede,
                              QStringLiteral("select recno,fantasia,vendedor,contato,valor,datainicio,datafim,"
                                             "vendagerada,conclusao,local,observacao,quemmarcou,datahoramarcou,"
                                             "quemconfirmou,datahoraconfirmado from agenda where recno=:r") +
                                  (Trava ? QStringLiteral(" for update") : QString()),
                              {{QStringLiteral("r"), Recno}}) ||
      q.IsEmpty())
    return r;
  // Dates and the value read as such, never through their text.
  const auto momento = [&q](int i) {
    return q.Fields(i)->IsNull() ? QDateTime() : DateTimeToQDateTime(q.Fields(i)->AsDateTime());
  };
  const auto quem = [&](int Data, int Login) {
    const QDateTime d = momento(Data);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM HH:mm")) + u' ' + q.Fields(Login)->AsString() : QString();
  };
  Agendamento& a = r.A;
  a.Recno = q.Fields(0)->AsLargeInt();
  a.Cliente = q.Fields(1)->AsString();
  a.Vendedor = q.Fields(2)->AsString();
  a.Contato = q.Fields(3)->AsString();
  a.Valor = Currency(q.Fields(4)->AsCurrency());
  a.Inicio = momento(5);
  a.Fim = momento(6);
  a.Documento = q.Fields(7)->AsString();
  a.Conclusao = q.Fields(8)->AsString();
  a.Local = q.Fields(9)->AsString();
  a.Observacao = q.Fields(10)->AsString();
  r.Marcou = quem(12, 11);
  r.Confirmou = quem(14, 13);
  r.Achou = true;
  return r;
}
}  // namespace

AgendamentoLido LeAgendamento(TZConnection* Rede, qint64 Recno) { return leAgendamentoConsulta(Rede, Recno, false); }

qint64 AgendamentoNoMesmoHorario(TZConnection* Rede, const QString& Vendedor, const QDateTime& Inicio, qint64 Recno,
                                 bool Trava) {
  if (!Inicio.isValid()) return 0;
  return PrimeiroValorSql(Rede,
                          QStringLiteral("select recno from agenda where vendedor=:v and datainicio=:d and "
                                         "recno<>:r limit 0,1") +
                              (Trava ? QStringLiteral(" for update") : QString()),
                          {{QStringLiteral("v"), Vendedor}, {QStringLiteral("d"), Inicio}, {QStringLiteral("r"), Recno}})
      .toLongLong();
}

QString TextoAgendamentoDuplicado(const QString& Login, const QString& Vendedor, const QDateTime& Inicio) {
  return Login + QStringLiteral(", já existe visita para [") + Vendedor + QStringLiteral("] no dia e horário [") +
         textoInicioAgenda(Inicio) + QStringLiteral("] não é possível Duplicar !!!");
}

void CarimbaEntradasAtendimento(TZConnection* Rede, const QString& Numero, const QString& Texto) {
  ExecutaSqlLancamento(QStringLiteral("update andamat set inicio=now(),lido=null,fim=null,"
                                      "andamento=concat(coalesce(andamento,''),:linha) where numero=:numero and "
                                      "Atendente not like 'CALIMO%'"),
                       {{QStringLiteral("linha"), QString(QStringLiteral("\r\n") + Texto)},
                        {QStringLiteral("numero"), Numero}},
                       Rede);
}

ResultadoAgenda GravaAgendamento(TZConnection* Rede, const Agendamento& A, ModoGravacaoAgenda Modo,
                                 const AutorAgenda& Autor, const PerguntaAgenda& Pergunta, const Agendamento& Lido) {
  ResultadoAgenda r;
  ConflitosColunas conflitos;
  const bool inclusao = Modo != ModoGravacaoAgenda::Alteracao;
  bool desistiu = false;
  try {
    r.Recusa = checaAgendamento(Rede, A, inclusao, Autor, Pergunta, desistiu);
    if (r.Recusa.Recusou() || desistiu) return r;
    ExecutaLancamento(
        [&] {
          if (inclusao)
            exigeHorarioLivre(Rede, A.Vendedor, A.Inicio, 0);
          else
            exigeHorarioLivreNaAlteracao(Rede, A.Recno, A.Vendedor, A.Vendedor != Lido.Vendedor, A.Inicio,
                                         A.Inicio != Lido.Inicio);
          conflitos.clear();
          if (inclusao) {
            incluiAgendamento(Rede, A, Autor, r);
          } else {
            r.Recno = A.Recno;
            conflitos = alteraAgendamento(Rede, A, Lido, Autor.Login, r.Documento);
          }
        },
        Rede);
  } catch (const DuplicadoAgenda& d) {
    r = {};
    Agendamento tomado = A;
    tomado.Vendedor = d.Vendedor;
    tomado.Inicio = d.Inicio;
    r.Recusa = recusaDuplicadoAgenda(Autor.Login, tomado);
    return r;
  } catch (const std::exception& e) {
    r = {};
    r.Erro = QString::fromUtf8(e.what());
    return r;
  }
  r.Gravado = true;
  AvisaConflitosAlteracao(nullptr, Autor.Login, QStringLiteral("o agendamento de ") + A.Cliente, conflitos);
  return r;
}

bool VisitaMudaHorario(TDataSet* Visita) {
  if (Visita->State() == dsInsert) return true;
  if (Visita->State() != dsEdit) return false;
  for (const char* c : {"vendedor", "datainicio"}) {
    const TField* f = Visita->FieldByName(QString::fromLatin1(c));
    if (f->Value() != f->OldValue()) return true;
  }
  return false;
}

QString GravaVisitaDoCadastro(TZConnection* Rede, TDataSet* Visita, const QString& Login) {
  if (Visita->State() != dsEdit && Visita->State() != dsInsert) return {};
  const TField* vendedor = Visita->FieldByName(QStringLiteral("vendedor"));
  const TField* inicio = Visita->FieldByName(QStringLiteral("datainicio"));
  const bool inclusao = Visita->State() == dsInsert;
  const bool mudouVendedor = inclusao || vendedor->Value() != vendedor->OldValue();
  const bool mudouInicio = inclusao || inicio->Value() != inicio->OldValue();
  if (!VisitaMudaHorario(Visita)) {
    Visita->Post();
    return {};
  }
  const QString nome = vendedor->AsString();
  const QDateTime momento = inicio->IsNull() ? QDateTime() : DateTimeToQDateTime(inicio->AsDateTime());
  const QString prospecto = Visita->FieldByName(QStringLiteral("fantasia"))->AsString();
  try {
    ExecutaLancamento(
        [&] {
          if (inclusao) {
            // A new visit lands only under the prospect as stored, its row locked by
            // its key (as a rename, conversion or delete locks it first): one
            // another workstation renamed, converted or deleted meanwhile takes no
            // visit under a name no prospect has.
            const ValoresSql f{{QStringLiteral("f"), prospecto}};
            const QString recno =
                PrimeiroValorSql(Rede, QStringLiteral("select recno from clipot where fantasia=:f limit 0,1"), f);
            if (recno.isEmpty() ||
                PrimeiroValorSql(Rede,
                                 QStringLiteral("select recno from clipot where recno=:r and fantasia=:f lock in share "
                                                "mode"),
                                 {{QStringLiteral("r"), recno}, {QStringLiteral("f"), prospecto}})
                    .isEmpty())
              throw ERecusaLancamento(QStringLiteral(", o cliente potencial [") + prospecto +
                                      QStringLiteral("] foi alterado, convertido ou excluído em outra estação: nada "
                                                     "foi gravado !!!"));
            exigeHorarioLivre(Rede, nome, momento, 0);
          } else {
            exigeHorarioLivreNaAlteracao(Rede, Visita->FieldByName(QStringLiteral("recno"))->AsLargeInt(), nome,
                                         mudouVendedor, momento, mudouInicio);
          }
          Visita->Post();
        },
        Rede);
  } catch (const DuplicadoAgenda& d) {
    return TextoAgendamentoDuplicado(Login, d.Vendedor, d.Inicio);
  } catch (const ERecusaLancamento& e) {
    return Login + e.mensagem();
  } catch (const std::exception& e) {
    return Login + QStringLiteral(", não foi possível gravar o agendamento: ") + QString::fromUtf8(e.what());
  }
  return {};
}

QString ExcluiVisitaDoCadastro(TZConnection* Rede, TDataSet* Visita, const QString& Login) {
  if (Visita->State() == dsInsert) {
    Visita->Cancel();
    return {};
  }
  static const char* const colunas[] = {"fantasia", "vendedor", "datainicio", "datafim"};
  try {
    ExecutaLancamento(
        [&] {
          TZQuery gravada(Rede);
          AbreConsultaParametros(&gravada, Rede,
                                 QStringLiteral("select fantasia,vendedor,datainicio,datafim from agenda where "
                                                "recno=:r for update"),
                                 {{QStringLiteral("r"), Visita->FieldByName(QStringLiteral("recno"))->AsLargeInt()}});
          // Gone already: the state asked for; the dataset's delete finds nothing.
          if (!gravada.IsEmpty())
            for (int i = 0; i < 4; ++i) {
              const QVariant lido = Visita->FieldByName(QString::fromLatin1(colunas[i]))->OldValue();
              const QVariant agora = gravada.Fields(i)->Value();
              if ((lido.isNull() && agora.isNull()) || lido == agora) continue;
              throw ERecusaLancamento(
                  QStringLiteral(", este agendamento foi alterado em outra estação (agora [") +
                  gravada.Fields(1)->AsString() + QStringLiteral("] em [") +
                  (gravada.Fields(2)->IsNull() ? QString()
                                               : textoInicioAgenda(DateTimeToQDateTime(gravada.Fields(2)->AsDateTime()))) +
                  (gravada.Fields(3)->IsNull() ? QStringLiteral("]") : QStringLiteral("], concluído")) +
                  QStringLiteral("): nada foi excluído !!!"));
            }
          Visita->Delete();
        },
        Rede);
  } catch (const ERecusaLancamento& e) {
    return Login + e.mensagem();
  } catch (const std::exception& e) {
    return Login + QStringLiteral(", não foi possível excluir o agendamento: ") + QString::fromUtf8(e.what());
  }
  return {};
}

bool ConfirmaAgendamento(TZConnection* Rede, const Agendamento& Lido, const QString& Login, QString* Erro) {
  const qint64 Recno = Lido.Recno;
  const QString& Documento = Lido.Documento;
  try {
    ExecutaLancamento(
        [&] {
          exigeVisitaLida(Rede, Lido, "gravado");
          ExecutaSqlLancamento(QStringLiteral("update agenda set quemconfirmou=:login,datahoraconfirmado=now() "
                                              "where recno=:recno"),
                               {{QStringLiteral("login"), Login}, {QStringLiteral("recno"), Recno}}, Rede);
          if (Documento.contains(QStringLiteral("AT")))
            CarimbaEntradasAtendimento(Rede, Documento,
                                       QStringLiteral("<- Confirmada Visita por ") + Login + QStringLiteral(" ->"));
        },
        Rede);
  } catch (const std::exception& e) {
    if (Erro) *Erro = QString::fromUtf8(e.what());
    return false;
  }
  return true;
}

QString ExcluiAgendamento(TZConnection* Rede, const Agendamento& Lido, const QString& Login, QString* Erro) {
  const qint64 Recno = Lido.Recno;
  const QString& Cliente = Lido.Cliente;
  const QString& Documento = Lido.Documento;
  bool financeiro = false;
  try {
    ExecutaLancamento(
        [&] {
          financeiro = false;
          // Gone at another workstation, or linked to another ticket there: its
          // ticket's receivables are not deleted from what this panel read.
          exigeVisitaLida(Rede, Lido, "excluído");
          if (Documento.contains(QStringLiteral("AT")) && !Documento.trimmed().isEmpty()) {
            // The ticket's receivables: its number, or its number followed by
            // "-", of the visit's customer. Another company of the group numbers
            // its tickets alike: the same number of another customer is not
            // this visit's. One written without its customer goes with the
            // number as before.
            // The message and the log say the receivables went only when the
            // delete took one: a count read before it sees, from this posting's
            // snapshot, one another workstation is settling meanwhile, which
            // the delete then finds paid and leaves.
            const ParametrosSql at{{QStringLiteral("at"), Documento}, {QStringLiteral("cliente"), Cliente}};
            financeiro = ExecutaSqlLancamentoContando(
                             QStringLiteral("delete from recpag where tipo=2 and (documento=:at or "
                                            "left(documento,char_length(:at)+1)=concat(:at,'-')) and "
                                            "(cliente=:cliente or coalesce(cliente,'')='')"),
                             at, Rede) > 0;
          }
          ExecutaSqlLancamento(QStringLiteral("delete from agenda where recno=:recno"),
                               {{QStringLiteral("recno"), Recno}}, Rede);
        },
        Rede);
  } catch (const std::exception& e) {
    if (Erro) *Erro = QString::fromUtf8(e.what());
    return {};
  }
  const QString detalhe = QStringLiteral("Exclusão do Agendamento para Cliente ") + Cliente;
  if (!financeiro) {
    GravaLog(QStringLiteral("Agenda Visita Exclusão"), detalhe);
    return Login + QStringLiteral(", Exclusão de Agendamento realizado com sucesso.");
  }
  GravaLog(QStringLiteral("Agenda Visita Exclusão"), detalhe + QStringLiteral(" inclusive Financeiro associado."));
  return Login + QStringLiteral(", Exclusão de Agendamento realizado com sucesso inclusive Financeiro associado.");
}

QDate SegundaDaSemanaAgenda(const QDate& Dia) {
  // Sunday is day 1 of the week and Monday day 2: Monday = date - (day - 2).
  const int dia = Dia.dayOfWeek() % 7 + 1;
  return Dia.addDays(-(dia - 2));
}

QString SemanaAgenda::TituloDia(int Dia) const {
  static const char* const nomes[] = {"Seg ", "Ter ", "Qua ", "Qui ", "Sex ", "Sáb ", "Dom "};
  return QString::fromUtf8(nomes[Dia]) + Segunda.addDays(Dia).toString(QStringLiteral("dd/MM/yyyy"));
}

namespace {

QString condicaoVendedoresAgenda(bool Medico) {
  return QStringLiteral(" where (exibiragendavisita<>'N' or exibiragendavisita is null) and (demissao='' or "
                        "demissao is null)") +
         (Medico ? QStringLiteral(" and tipo='medico'") : QString());
}

}  // namespace

QStringList VendedoresDaAgenda(TZConnection* Rede, bool Medico) {
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("select distinct nome from vendedor") + condicaoVendedoresAgenda(Medico) +
                QStringLiteral(" order by nome"));
  QStringList r;
  if (!AbreConsulta(&q, Rede, q.SQL.Text())) return r;
  for (q.First(); !q.Eof(); q.Next())
    if (!q.Fields(0)->AsString().isEmpty()) r << q.Fields(0)->AsString();
  return r;
}

SemanaAgenda MontaSemanaAgenda(TZConnection* Rede, const QDate& Dia, const QString& Vendedor, const QString& Setor,
                               bool Medico) {
  SemanaAgenda s;
  s.Segunda = SegundaDaSemanaAgenda(Dia);
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("select vendedor,datainicio,datahoraconfirmado,fantasia,datafim,recno from agenda "
                               "where datainicio>=:de and datainicio<:ate") +
                (Vendedor.trimmed().isEmpty() ? QString() : QStringLiteral(" and vendedor=:v")) +
                QStringLiteral(" order by recno"));
  q.ParamByName(QStringLiteral("de"))->SetAsDateTime(
      QDateTimeToDateTime(QDateTime(s.Segunda, QTime(0, 0))));
  q.ParamByName(QStringLiteral("ate"))->SetAsDateTime(
      QDateTimeToDateTime(QDateTime(s.Segunda.addDays(7), QTime(0, 0))));
  if (!Vendedor.trimmed().isEmpty()) q.ParamByName(QStringLiteral("v"))->SetAsString(Vendedor);
  if (AbreConsulta(&q, Rede, q.expandedSQL())) {
    for (q.First(); !q.Eof(); q.Next()) {
      const QDateTime inicio = DateTimeToQDateTime(q.FieldByName(QStringLiteral("datainicio"))->AsDateTime());
      const int d = int(s.Segunda.daysTo(inicio.date()));
      if (d < 0 || d > 6) continue;
      const QString vendedor = q.FieldByName(QStringLiteral("vendedor"))->AsString();
      const QString hora = inicio.time().toString(QStringLiteral("hh:mm:ss"));
      LinhaSemanaAgenda* l = nullptr;
      for (LinhaSemanaAgenda& x : s.Linhas)
        if (x.Vendedor == vendedor && x.Hora == hora) l = &x;
      if (!l) {
        s.Linhas.append(LinhaSemanaAgenda{});
        l = &s.Linhas.last();
        l->Vendedor = vendedor;
        l->Hora = hora;
        l->Inicio = inicio;
      }
      CelulaAgenda& c = l->Dias[d];
      const QString cliente = q.FieldByName(QStringLiteral("fantasia"))->AsString();
      if (c.Cliente != cliente) c = {};
      c.Cliente = cliente;
      c.Recno = q.FieldByName(QStringLiteral("recno"))->AsLargeInt();
      c.Confirmado = c.Confirmado || !q.FieldByName(QStringLiteral("datahoraconfirmado"))->IsNull();
      c.Concluido = c.Concluido || !q.FieldByName(QStringLiteral("datafim"))->IsNull();
    }
  }
  TZQuery v(Rede);
  v.SQL.SetText(QStringLiteral("select nome,setor from vendedor") + condicaoVendedoresAgenda(Medico));
  if (AbreConsulta(&v, Rede, v.SQL.Text())) {
    for (v.First(); !v.Eof(); v.Next()) {
      const QString nome = v.Fields(0)->AsString();
      if (!Vendedor.trimmed().isEmpty() && Vendedor.trimmed() != nome) continue;
      if (!Setor.trimmed().isEmpty() && Setor.trimmed() != v.Fields(1)->AsString()) continue;
      if (std::any_of(s.Linhas.cbegin(), s.Linhas.cend(), [&](const LinhaSemanaAgenda& l) { return l.Vendedor == nome; }))
        continue;
      LinhaSemanaAgenda l;
      l.Vendedor = nome;
      s.Linhas.append(l);
    }
  }
  OrdenaSemanaAgenda(s, 0);
  return s;
}

void OrdenaSemanaAgenda(SemanaAgenda& Semana, int Coluna) {
  std::stable_sort(Semana.Linhas.begin(), Semana.Linhas.end(),
                   [Coluna](const LinhaSemanaAgenda& a, const LinhaSemanaAgenda& b) {
                     if (Coluna == 1) return a.Hora < b.Hora;
                     if (Coluna >= 2 && Coluna <= 8) return a.Dias[Coluna - 2].Cliente < b.Dias[Coluna - 2].Cliente;
                     if (a.Vendedor != b.Vendedor) return a.Vendedor < b.Vendedor;
                     // A row without visits (no start) comes first, as a null sorts first.
                     if (a.Inicio.isValid() != b.Inicio.isValid()) return !a.Inicio.isValid();
                     return a.Inicio < b.Inicio;
                   });
}

CorCelulaAgenda CorDoTituloAgenda(int Coluna, int ColunaOrdenada) {
  return {Coluna == ColunaOrdenada ? 0x008000u : 0x002828u, 0xFFFFFF};
}

CorCelulaAgenda CorDaCelulaAgenda(int Linha, int Coluna, const LinhaSemanaAgenda& L, bool SelecionadaComFoco) {
  if (SelecionadaComFoco) return {0xFFFF00, 0x000000};
  // The grid numbers its records from 1: even records take the blue band.
  CorCelulaAgenda c{(Linha + 1) % 2 == 0 ? 0xDFEFFFu : 0xFFFFD5u, 0x000000};
  if (Coluna == 0) c.Fundo = 0xC0C0C0;
  if (Coluna >= 2 && Coluna <= 8) {
    const CelulaAgenda& d = L.Dias[Coluna - 2];
    if (d.Concluido) return {0x00FF00, 0x000000};
    if (d.Confirmado && !d.Cliente.isEmpty()) return {0x0000FF, 0xFFFFFF};
  }
  return c;
}

// ---------------------------------------------------------------------------
// The listing and the customer's data
// ---------------------------------------------------------------------------

QStringList TiposListagemAgenda() {
  return {QStringLiteral("Listagem Sintética de Clientes Agendados"),
          QStringLiteral("Listagem Sintética de Clientes - com observação")};
}

namespace {
// A period edit as shown, its empty places blanks: no digit is no bound; else a
// date and time that must read ("05/03/26   09:00" is in 2026, " 5/03/2026" the
// 5th, "5 /03/2026" none). A date whose time is left blank is its whole day: its
// midnight at the start, its last second at the end.
bool lePeriodoAgenda(const QString& Texto, QDateTime& Momento, bool Fim) {
  Momento = {};
  if (!Texto.contains(QRegularExpression(QStringLiteral("\\d")))) return true;
  bool hora = false;
  Momento = DataHoraDigitada(Texto, &hora);
  if (Momento.isValid() && !hora && Fim) Momento.setTime(QTime(23, 59, 59));
  return Momento.isValid();
}
}  // namespace

PedidoListagemAgenda ChecaListagemAgenda(const QString& Login, const QString& Vendedor, const QString& Inicio,
                                         const QString& Fim) {
  PedidoListagemAgenda p;
  if (Vendedor.trimmed().isEmpty()) {
    p.Recusa = recusaAgenda(Login, QStringLiteral(", é necessário definir o nome do Vendedor !!!"),
                            "CbVendedorImpressao");
    return p;
  }
  if (!lePeriodoAgenda(Inicio, p.Inicio, false)) {
    p.Recusa = recusaAgenda(Login, QStringLiteral(", data de início [") + Inicio.trimmed() +
                                       QStringLiteral("] inválida !!!"),
                            "DataInicioImp");
    return p;
  }
  if (!lePeriodoAgenda(Fim, p.Fim, true)) {
    p.Recusa =
        recusaAgenda(Login, QStringLiteral(", data de fim [") + Fim.trimmed() + QStringLiteral("] inválida !!!"),
                     "DataFimImp");
    return p;
  }
  if (p.Fim.isValid() && p.Fim.time().second() == 0) p.Fim = p.Fim.addSecs(59);
  return p;
}

RecusaAgenda LeMomentosAgenda(const QString& Login, const QString& Inicio, const QString& Fim, QDateTime& De,
                              QDateTime& Ate) {
  if (!lePeriodoAgenda(Inicio, De, false))
    return recusaAgenda(Login, QStringLiteral(", data de início [") + Inicio.trimmed() + QStringLiteral("] inválida !!!"),
                        "DbHoraInicio");
  if (!lePeriodoAgenda(Fim, Ate, false))
    return recusaAgenda(Login, QStringLiteral(", data de fim [") + Fim.trimmed() + QStringLiteral("] inválida !!!"),
                        "DbDataConclusao");
  return {};
}

QList<LinhaListagemAgenda> VisitasAbertasAgenda(TZConnection* Rede, const QString& Vendedor, const QDateTime& Inicio,
                                                const QDateTime& Fim, LayoutListagemAgenda Layout) {
  QString sql = QStringLiteral(
      "select vendedor,fantasia,datainicio,vendagerada,observacao from agenda where vendedor=:v and datafim is null "
      "and datainicio is not null");
  if (Inicio.isValid()) sql += QStringLiteral(" and datainicio>=:inicio");
  if (Fim.isValid()) sql += QStringLiteral(" and datainicio<=:fim");
  sql += QStringLiteral(" order by datainicio,recno");
  TZQuery q(Rede);
  ParametrosSql p{{QStringLiteral("v"), Vendedor}};
  if (Inicio.isValid()) p.append({QStringLiteral("inicio"), Inicio});
  if (Fim.isValid()) p.append({QStringLiteral("fim"), Fim});
  QList<LinhaListagemAgenda> linhas;
  if (!AbreConsultaParametros(&q, Rede, sql, p)) return linhas;
  // The address of each name once: the customer's, else the prospect's.
  QHash<QString, QStringList> enderecos;
  for (q.First(); !q.Eof(); q.Next()) {
    LinhaListagemAgenda l;
    l.Vendedor = q.Fields(0)->AsString();
    l.Cliente = q.Fields(1)->AsString();
    l.Data = q.Fields(2)->IsNull() ? QDateTime() : DateTimeToQDateTime(q.Fields(2)->AsDateTime());
    if (Layout == LayoutListagemAgenda::ComObservacao) {
      l.Endereco = q.Fields(3)->AsString();
      l.Observacao = q.Fields(4)->AsString();
    } else {
      if (!enderecos.contains(l.Cliente)) {
        const ValoresSql nome{{QStringLiteral("f"), l.Cliente}};
        QStringList e = LinhaSql(
            Rede, QStringLiteral("select endereco,bairro,fonecomercial from cliente where fantasia=:f limit 0,1"), nome);
        if (e.isEmpty())
          e = LinhaSql(Rede,
                       QStringLiteral("select endereco,bairro,fonecomercial from clipot where fantasia=:f limit 0,1"),
                       nome);
        enderecos.insert(l.Cliente, e);
      }
      const QStringList& e = enderecos[l.Cliente];
      l.Endereco = e.value(0);
      l.Bairro = e.value(1);
      l.Telefone = e.value(2);
    }
    linhas << l;
  }
  return linhas;
}

bool GravaListagemAgenda(TZConnection* Tmp, const QString& Detalhe, const QString& Totais,
                         const QList<LinhaListagemAgenda>& Linhas, QString* Erro) {
  if (!kvschema::NomeSimples(Detalhe) || !kvschema::NomeSimples(Totais)) {
    if (Erro) *Erro = QStringLiteral("tabela de trabalho inválida");
    return false;
  }
  try {
    ExecutaLancamento(
        [&] {
          ExecutaSqlLancamento(QStringLiteral("delete from ") + Detalhe, {}, Tmp);
          ExecutaSqlLancamento(QStringLiteral("delete from ") + Totais, {}, Tmp);
          // The sellers as the listing's groups find their rows: under the
          // database's collation, each named as first met.
          GruposComoBanco ordem;
          QList<int> quantos;
          for (int i = 0; i < Linhas.size(); i += 500) {
            QList<QVariantList> valores;
            for (const LinhaListagemAgenda& l : Linhas.mid(i, 500)) {
              const int g = ordem.Grupo(l.Vendedor);
              if (g == quantos.size()) quantos << 0;
              ++quantos[g];
              valores.push_back({l.Vendedor, l.Cliente, l.Endereco, l.Bairro,
                                 l.Data.isValid() ? QVariant(l.Data) : QVariant(QMetaType(QMetaType::QDateTime)),
                                 l.Telefone, l.Observacao});
            }
            ParametrosSql p;
            const QString marcas = ParametrosLinhas(valores, p);
            ExecutaSqlLancamento(QStringLiteral("insert into ") + Detalhe +
                                     QStringLiteral(" (Vendedor,Cliente,Endereco,Bairro,Data,Telefone,Observacao) "
                                                    "values ") +
                                     marcas,
                                 p, Tmp);
          }
          QList<QVariantList> totais;
          for (int g = 0; g < ordem.Tamanho(); ++g) totais.push_back({ordem.Nome(g), quantos[g]});
          if (totais.isEmpty()) return;
          ParametrosSql p;
          const QString marcas = ParametrosLinhas(totais, p);
          ExecutaSqlLancamento(QStringLiteral("insert into ") + Totais + QStringLiteral(" (Vendedor,Qtde) values ") +
                                   marcas,
                               p, Tmp);
        },
        Tmp);
  } catch (const std::exception& e) {
    if (Erro) *Erro = QString::fromUtf8(e.what());
    return false;
  }
  return true;
}

QList<ColunaListagemAgenda> ColunasListagemAgenda(LayoutListagemAgenda Layout) {
  if (Layout == LayoutListagemAgenda::ComObservacao)
    return {{QStringLiteral("Data Visita"), 70, QStringLiteral("Data"), true},
            {QStringLiteral("Atendimento"), 70, QStringLiteral("Endereco")},
            {QStringLiteral("Nome Cliente"), 200, QStringLiteral("cliente")},
            {QStringLiteral("Técnico"), 50, QStringLiteral("Telefone")},
            {QStringLiteral("Observação"), 200, QStringLiteral("observacao"), false, true}};
  return {{QStringLiteral("Data Visita"), 70, QStringLiteral("Data"), true},
          {QStringLiteral("Endereço"), 250, QStringLiteral("Endereco")},
          {QStringLiteral("Bairro"), 100, QStringLiteral("Bairro")},
          {QStringLiteral("Nome Cliente"), 200, QStringLiteral("cliente")},
          {QStringLiteral("Telefone"), 100, QStringLiteral("Telefone")}};
}

QStringList CamposDadosClienteAgenda() {
  return {QStringLiteral("apelido"),    QStringLiteral("fonecomercial"), QStringLiteral("foneresidencial"),
          QStringLiteral("fax"),        QStringLiteral("endereco"),      QStringLiteral("bairro"),
          QStringLiteral("cidade"),     QStringLiteral("estado"),        QStringLiteral("email"),
          QStringLiteral("atividade"),  QStringLiteral("referencia"),    QStringLiteral("tipocli"),
          QStringLiteral("identidade"), QStringLiteral("extra1"),        QStringLiteral("extra2"),
          QStringLiteral("codigo")};
}

QStringList DadosClienteAgenda(TZConnection* Rede, const QString& Fantasia, bool Potencial) {
  const QStringList campos = CamposDadosClienteAgenda();
  QStringList valores;
  if (!Fantasia.trimmed().isEmpty())
    valores = LinhaSql(Rede,
                       QStringLiteral("select ") + campos.join(u',') + QStringLiteral(" from ") +
                           (Potencial ? QStringLiteral("clipot") : QStringLiteral("cliente")) +
                           QStringLiteral(" where fantasia=:f order by fantasia limit 0,1"),
                       {{QStringLiteral("f"), Fantasia.trimmed()}});
  while (valores.size() < campos.size()) valores << QString();
  return valores;
}
