// The commands of the accounts screen on the current entry: include and save,
// settle, reconcile, write off and bring back, the grid's double click and the
// marks, and the posting of a difference between expected and paid amount.
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprDB.h"
#include "platform/KvSysUtils.h"
#include "platform/KvAbort.h"

namespace {

bool emEdicaoCpr(const TDataSet& d) { return d.State() == dsEdit || d.State() == dsInsert; }

// Runs Passo, then clears what it asked the post to take along, whatever the end.
template <typename F, typename Limpa>
void comLimpezaCpr(F Passo, Limpa Limpeza) {
  try {
    Passo();
  } catch (...) {
    Limpeza();
    throw;
  }
  Limpeza();
}

}  // namespace

void TCprArquivos::Inclui() {
  GuardaInclusao = false;
  comLimpezaCpr([this] { RecPag.Append(); }, [this] { GuardaInclusao = true; });
}

void TCprArquivos::Grava() {
  if (!RecPag.Active()) return;
  if (emEdicaoCpr(RecPag)) {
    RecPag.Post();
    return;
  }
  if (RecPag.IsEmpty()) return;
  RecPag.Edit();
  RecPag.Post();
}

void TCprArquivos::Realiza() {
  if (!RecPag.Active() || RecPag.IsEmpty()) return;
  RecPag.Edit();
  if (!dataCampo("DATAPAGAMENTO").isValid()) RecPag.FieldByName(QStringLiteral("DATAPAGAMENTO"))->SetValue(hoje_);
  if (valorCampo("VALORREAL") == 0) RecPag.FieldByName(QStringLiteral("VALORREAL"))->SetAsFloat(valorCampo("VALORPREVISTO"));
  RecPag.Post();
}

void TCprArquivos::Concilia() {
  if (!RecPag.Active() || RecPag.IsEmpty()) return;
  // The edit guard is left out for this command (its amounts are kept below).
  semGuardaEdicao_ = true;
  comLimpezaCpr([this] { RecPag.Edit(); }, [this] { semGuardaEdicao_ = false; });
  auto guardaValores = [this] {
    ValorRealAntes = ArredondaDinheiro(valorCampo("VALORREAL"));
    ValorPrevistoAntes = ArredondaDinheiro(valorCampo("VALORPREVISTO"));
  };
  if (dataCampo("DATAPAGAMENTO").isValid()) guardaValores();
  else RecPag.FieldByName(QStringLiteral("DATAPAGAMENTO"))->SetValue(hoje_);
  if (valorCampo("VALORREAL") != 0) guardaValores();
  else RecPag.FieldByName(QStringLiteral("VALORREAL"))->SetAsFloat(valorCampo("VALORPREVISTO"));
  RecPag.FieldByName(QStringLiteral("Conciliado"))->SetAsString(QStringLiteral("SIM"));
  RecPag.Post();
  if (tela_) tela_->FocaGrade();
}

void TCprArquivos::EnviaPerdido() {
  if (!RecPag.Active() || RecPag.IsEmpty()) return;
  if (PerdidoAntesDoVencimento(dataCampo("DATAVENCIMENTO"), hoje_) &&
      perguntaCpr(QStringLiteral(", não tem sentido enviar para fundos perdidos um recebimento ainda não vencido,") +
                      QStringLiteral(" verifique com seu supervisor antes de efetuar. Gostaria de enviar mesmo assim ?"),
                  QStringLiteral("Atenção")) != u"SIM")
    return;
  if (perguntaCpr(QStringLiteral(", deseja enviar este evento para contas não recebidas ( fundos perdido ) ?")) != u"SIM")
    return;
  RecPag.Edit();
  RecPag.FieldByName(QStringLiteral("Tipo"))->SetAsString(QStringLiteral("8"));
  logsPedidos_ = {{QStringLiteral("Fundos Perdidos Envio"), QStringLiteral("Cliente=") + textoCampo("Cliente") +
                                                                QStringLiteral(" Valor=") + MilharesCpr(valorCampo("VALORPREVISTO"))}};
  comLimpezaCpr([this] { RecPag.Post(); }, [this] { logsPedidos_.clear(); });
}

void TCprArquivos::AtivaPerdido() {
  if (!RecPag.Active() || RecPag.IsEmpty()) return;
  if (perguntaCpr(QStringLiteral(", deseja enviar este evento para ") + QStringLiteral("contas a Receber/Recebida ?")) !=
      u"SIM")
    return;
  RecPag.Edit();
  logsPedidos_ = {{QStringLiteral("Fundos Perdidos Ativado"), QStringLiteral("Cliente=") + textoCampo("Cliente") +
                                                                  QStringLiteral(" Valor=") +
                                                                  MilharesCpr(valorCampo("VALORPREVISTO"))}};
  RecPag.FieldByName(QStringLiteral("Tipo"))->SetAsString(valorCampo("VALORREAL") > 0 ? QStringLiteral("4")
                                                                                      : QStringLiteral("2"));
  comLimpezaCpr([this] { RecPag.Post(); }, [this] { logsPedidos_.clear(); });
}

void TCprArquivos::DuploClique(const QString& Campo) {
  if (!RecPag.Active()) return;
  if (emEdicaoCpr(RecPag)) Grava();
  if (RecPag.IsEmpty()) return;
  if (Campo.compare(QLatin1String("Conciliado"), Qt::CaseInsensitive) == 0) {
    RecPag.Edit();
    if (textoCampo("Conciliado") == u"SIM") {
      RecPag.FieldByName(QStringLiteral("Conciliado"))->SetAsString(QStringLiteral("NÃO"));
    } else {
      RecPag.FieldByName(QStringLiteral("Conciliado"))->SetAsString(QStringLiteral("SIM"));
      if (!dataCampo("DATAPAGAMENTO").isValid()) {
        RecPag.FieldByName(QStringLiteral("VALORREAL"))->SetAsFloat(valorCampo("VALORPREVISTO"));
        RecPag.FieldByName(QStringLiteral("DATAPAGAMENTO"))->SetValue(hoje_);
      }
    }
    return;
  }
  if (Campo.compare(QLatin1String("DATAPAGAMENTO"), Qt::CaseInsensitive) == 0 && !dataCampo("DATAPAGAMENTO").isValid()) {
    RecPag.Edit();
    RecPag.FieldByName(QStringLiteral("VALORREAL"))->SetAsFloat(valorCampo("VALORPREVISTO"));
    RecPag.FieldByName(QStringLiteral("DATAPAGAMENTO"))->SetValue(hoje_);
    return;
  }
  AlternaMarca();
}

void TCprArquivos::AlternaMarca() {
  if (!RecPag.Active() || RecPag.IsEmpty() || estado_.Tipo == TipoConta::Perdido) return;
  const QString recno = textoCampo("recno");
  const QString tabela = sessao_.TabelaMaquina(QStringLiteral("marca"));
  bool marcado = false;
  if (estado_.Tipo == TipoConta::Pagar) {
    marcado = PosicaoMarca(recno) >= 0;
    if (!marcado && textoCampo("Tipolancamento").trimmed().toUpper() == u"DISTRIBUIDO" &&
        perguntaCpr(QStringLiteral(", Este Evento é do Tipo (DISTRIBUIDO) tem certeza de que quer gerar Cheque / Baixa ?")) !=
            u"SIM")
      return;
  } else {
    TZQuery q(sessao_.Tmp);
    marcado = AbreConsultaParametros(&q, sessao_.Tmp,
                                     QStringLiteral("select marca from ") + tabela + QStringLiteral(" where marca=:marca"),
                                     {{QStringLiteral("marca"), recno}}) &&
              !q.IsEmpty();
  }
  const ParametrosSql marca = {{QStringLiteral("marca"), recno}};
  const QString poe = QStringLiteral("insert into ") + tabela + QStringLiteral(" (marca) values (:marca)");
  const QString tira = QStringLiteral("delete from ") + tabela + QStringLiteral(" where marca=:marca");
  // The entry as the list read it: its kind and its anexado.
  const QString tipoLido = textoCampo("Tipo").trimmed();
  const QString anexadoLido = textoCampo("Anexado");
  try {
    // The work table first, then the entry; the entry refused puts the work
    // table back, so both say the same.
    ExecutaSqlLancamento(marcado ? tira : poe, marca, sessao_.Tmp);
    try {
      ExecutaLancamento(
          [&] {
            if (marcado) {
              // Unmarking clears only the grouping mark: a stamp another
              // workstation wrote meanwhile (its settlement, a difference) stays.
              ExecutaSqlLancamento(QStringLiteral("update recpag set ") + TiraMarcaAgrupamentoSql() +
                                       QStringLiteral(" where recno=:recno and ") + ComMarcaAgrupamentoSql(),
                                   {{QStringLiteral("recno"), recno.toLongLong()}}, sessao_.Rede);
              return;
            }
            // The mark goes only on the entry as listed, read under lock: one
            // another workstation settled, moved to another kind, stamped or
            // deleted since the list was read keeps what it wrote. The grouping
            // mark itself is set and cleared freely.
            TZQuery q(sessao_.Rede);
            AbreConsultaParametros(&q, sessao_.Rede,
                                   QStringLiteral("select tipo,anexado from recpag where recno=:recno for update"),
                                   {{QStringLiteral("recno"), recno.toLongLong()}});
            const QString anexado = q.IsEmpty() ? QString() : q.Fields(1)->AsString();
            if (q.IsEmpty() || q.Fields(0)->AsString().trimmed() != tipoLido ||
                CarimbosDoAnexado(anexado) != CarimbosDoAnexado(anexadoLido))
              throw ERecusaLancamento(QStringLiteral(", o lançamento [") + textoCampo("Documento") +
                                      QStringLiteral("] foi alterado ou excluído em outra estação: nada foi marcado !!!"));
            // An anexado already full (brought from outside) has no room for
            // the mark: its stamps are not cut to make it.
            if (!CabeMarcaAgrupamento(anexado))
              throw ERecusaLancamento(QStringLiteral(", o lançamento [") + textoCampo("Documento") +
                                      QStringLiteral("] não tem lugar para a marca (anexado \"") + anexado +
                                      QStringLiteral("\" já está cheio): nada foi marcado !!!"));
            // The grouping mark goes in front of the stamps the entry holds (a
            // difference posted, "D"), which stay: the difference's check counts
            // them, and a mark that replaced them let a second workstation post
            // the same difference again.
            ExecutaSqlLancamento(QStringLiteral("update recpag set ") + PoeMarcaAgrupamentoSql() +
                                     QStringLiteral(" where recno=:recno"),
                                 {{QStringLiteral("recno"), recno.toLongLong()}}, sessao_.Rede);
          },
          sessao_.Rede);
    } catch (...) {
      try {
        ExecutaSqlLancamento(marcado ? poe : tira, marca, sessao_.Tmp);
      } catch (const EDatabaseError&) {
      }
      throw;
    }
  } catch (const ERecusaLancamento& e) {
    MostraMensagem(sessao_.Apelido() + e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    MarcaVazia(&RecPag);
    return;
  } catch (const EDatabaseError& e) {
    GravaLog(AutorFinanceiro(sessao_), QStringLiteral("Marca Financeiro"), e.Message());
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", não foi possível marcar o lançamento !!!\r\n\r\n") + e.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    MarcaVazia(&RecPag);
    return;
  }
  if (marcado) RemoveMarca(recno);
  else AdicionaMarca(recno);
  MarcaVazia(&RecPag);
}

// ---- The difference

EntradaDiferenca TCprArquivos::EntradaAtual() const {
  EntradaDiferenca e;
  e.Empresa = textoCampo("Empresa");
  e.Cliente = textoCampo("Cliente");
  e.FormaPagamento = textoCampo("Formapagamento");
  e.ClienteConta = textoCampo("Clienteconta");
  e.Documento = textoCampo("Documento");
  e.Historico = textoCampo("historico");
  e.CustoPrincipal = textoCampo("CustoPrincipal");
  e.CustoSecundario = textoCampo("Custosecundario");
  e.Emissao = dataCampo("DATADOCUMENTO");
  e.Vencimento = dataCampo("DATAVENCIMENTO");
  e.Pagamento = dataCampo("DATAPAGAMENTO");
  e.Previsto = valorCampo("VALORPREVISTO");
  e.Real = valorCampo("VALORREAL");
  return e;
}

QString TCprArquivos::LancaDiferenca(const PainelDiferenca& P) {
  if (!RecPag.Active()) return {};
  // The panel's centre and plan go into the difference rows without the
  // entries' rules: one typed that the panel's lists do not offer is refused,
  // the panel left open with what was typed.
  const bool receita = P.Opcao == OpcaoDiferenca::Receber || P.Opcao == OpcaoDiferenca::Recebido;
  for (const bool plano : {false, true}) {
    const QString recusa = RecusaCentroForaDaLista(sessao_.Rede, plano, plano ? P.Secundario : P.Principal, receita);
    if (recusa.isEmpty()) continue;
    MostraMensagem(recusa + QStringLiteral(", escolha um da lista !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"),
                   0, clRed, 0, 0);
    if (tela_) tela_->Foca(plano ? QStringLiteral("DfSecundario") : QStringLiteral("DfPrincipal"));
    Abort();
  }
  const EntradaDiferenca e = EntradaAtual();
  const PlanoDiferenca plano = PlanejaDiferenca(estado_.Tipo, e, P);
  const QString operador = sessao_.Apelido();
  // The entry as this screen read it: its "D" marks and, when it is not being
  // edited, what the difference was worked out from.
  const qint64 recnoLido = textoCampo("recno").toLongLong();
  const QString anexadoLido = emEdicaoCpr(RecPag) && RecPag.State() == dsEdit
                                  ? RecPag.FieldByName(QStringLiteral("Anexado"))->OldValue().toString()
                                  : textoCampo("Anexado");
  const std::optional<SituacaoLancamento> lida =
      emEdicaoCpr(RecPag) ? std::nullopt : std::optional<SituacaoLancamento>(SituacaoDoRegistro(RecPag));
  // The difference rows, written in the entry's transaction, once: another
  // workstation that posted this entry's difference since it was read (its
  // "D" mark is there now) or changed the entry refuses them.
  const auto linhas = [this, plano, e, operador, recnoLido, anexadoLido, lida, receita, P] {
    // The panel's centre and plan as stored now: another workstation may have
    // deleted one or moved it to the other side since the check above.
    if (const QString r = CentroSumidoNoLancamento(sessao_.Rede, receita, P.Principal, P.Secundario); !r.isEmpty())
      throw EDatabaseError(r);
    if (recnoLido != 0) {
      if (lida) {
        TravaLancamentoComoLido(sessao_.Rede, *lida);
        // Its company, person and document too, which the difference rows take
        // from it: one another workstation changed since is not posted under
        // the old names.
        if (const QString mudou = ColunasMudadasDoLancamento(sessao_.Rede, recnoLido, e.Documento,
                                                             {{"empresa", "a empresa", e.Empresa},
                                                              {"cliente", "o cliente / fornecedor", e.Cliente},
                                                              {"documento", "o documento", e.Documento}});
            !mudou.isEmpty())
          throw EDatabaseError(mudou);
      }
      TZQuery q(sessao_.Rede);
      AbreConsultaParametros(&q, sessao_.Rede, QStringLiteral("select anexado from recpag where recno=:recno for update"),
                             {{QStringLiteral("recno"), recnoLido}});
      if (!q.IsEmpty() && q.Fields(0)->AsString().count(u'D') > anexadoLido.count(u'D'))
        throw EDatabaseError(QStringLiteral("a diferença do lançamento [") + e.Documento +
                             QStringLiteral("] já foi lançada em outra estação; nada foi gravado !!!"));
      // The "D" goes on only where it leaves room for the list's mark: a full
      // anexado would refuse the mark, and a "D" cut or dropped would let
      // another workstation post the same difference again.
      if (!q.IsEmpty() && !CabeCarimboDiferenca(q.Fields(0)->AsString()))
        throw EDatabaseError(QStringLiteral("o lançamento [") + e.Documento +
                             QStringLiteral("] já tem todas as marcas de diferença que ele guarda (anexado \"") +
                             q.Fields(0)->AsString() +
                             QStringLiteral("\"): lance esta diferença como um lançamento novo; nada foi gravado !!!"));
      // The entry's "D", added to anexado as stored: a grouping mark another
      // workstation put or took off since the read stays as it is there.
      ExecutaSqlLancamento(QStringLiteral("update recpag set ") + AcrescentaCarimboDiferencaSql() +
                               QStringLiteral(" where recno=:recno"),
                           {{QStringLiteral("recno"), recnoLido}}, sessao_.Rede);
      anexadoGravado_ = primeiroCpr(QStringLiteral("select anexado from recpag where recno=:recno"),
                                    {{QStringLiteral("recno"), recnoLido}});
    }
    const QDateTime agora = DateTimeToQDateTime(AgoraServidor(sessao_.Rede).DataHora);
    for (const LinhaDiferenca& l : plano.Linhas) {
      const bool aberta = !l.Pagamento.isValid() && l.Real == 0;
      ParametrosSql p = {{QStringLiteral("empresa"), e.Empresa},
                         {QStringLiteral("cliente"), e.Cliente},
                         {QStringLiteral("documento"), plano.Documento},
                         {QStringLiteral("emissao"), e.Emissao},
                         {QStringLiteral("vencimento"), l.Vencimento},
                         {QStringLiteral("previsto"), l.Previsto},
                         {QStringLiteral("tipo"), l.Tipo},
                         {QStringLiteral("secundario"), l.CustoSecundario},
                         {QStringLiteral("principal"), l.CustoPrincipal},
                         {QStringLiteral("forma"), e.FormaPagamento},
                         {QStringLiteral("conta"), e.ClienteConta},
                         {QStringLiteral("lancamento"), l.TipoLancamento},
                         {QStringLiteral("operador"), operador},
                         {QStringLiteral("agora"), agora},
                         {QStringLiteral("historico"), l.Historico}};
      QString colunas = QStringLiteral("Empresa,cliente,Documento,DataDocumento,DataVencimento,ValorPrevisto,");
      QString valores = QStringLiteral(":empresa,:cliente,:documento,:emissao,:vencimento,:previsto,");
      if (!aberta) {
        colunas += QStringLiteral("DataPagamento,ValorReal,");
        valores += QStringLiteral(":pagamento,:real,");
        p.append({QStringLiteral("pagamento"), l.Pagamento});
        p.append({QStringLiteral("real"), l.Real});
      }
      insereComId(QStringLiteral("insert into recpag (") + colunas +
                      QStringLiteral("Conciliado,Tipo,CustoSecundario,CustoPrincipal,FormaPagamento,ClienteConta,"
                                     "TipoLancamento,Operador,DataHoraAtualizado,Historico) values (") +
                      valores +
                      QStringLiteral("'NÃO',:tipo,:secundario,:principal,:forma,:conta,:lancamento,:operador,:agora,"
                                     ":historico)"),
                  p);
    }
  };
  if (emEdicaoCpr(RecPag)) {
    // The entry as it stands: a refused or failed save gives it back.
    const QList<QVariant> antes = copiaRegistro();
    // A new entry takes its "D" with its row; a stored one from its row.
    if (recnoLido == 0) poeSemEventos("Anexado", QString(textoCampo("Anexado") + u'D'));
    if (plano.EntradaDistribuidora) {
      // The origin of the split is closed without the posting rules.
      poeSemEventos("Tipolancamento", QStringLiteral("DISTRIBUIDOR"));
      poeSemEventos("Tipo", TipoDaOrigemDiferenca(textoCampo("Tipo")));
      semRegras_ = true;
    }
    extra_ = linhas;
    comLimpezaCpr(
        [this, &antes] {
          try {
            RecPag.Post();
          } catch (...) {
            if (emEdicaoCpr(RecPag)) restauraRegistro(antes);
            throw;
          }
        },
        [this] {
          extra_ = nullptr;
          semRegras_ = false;
        });
  } else {
    const QString recno = textoCampo("recno");
    if (recno.isEmpty()) return {};
    // A stored entry holds a difference only when it was paid at another amount
    // than expected: one left unpaid (its edit cancelled with the panel open)
    // has none to post.
    if (ArredondaDinheiro(e.Real) == 0 || ArredondaDinheiro(e.Real) == ArredondaDinheiro(e.Previsto)) {
      MostraMensagem(sessao_.Apelido() + QStringLiteral(", o lançamento [") + e.Documento +
                         QStringLiteral("] não tem diferença entre o valor previsto e o pago: nada foi lançado !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      Abort();
    }
    try {
      ExecutaLancamento(
          [&] {
            // The rows and the entry's "D": their check reads the entry's "D"
            // marks under lock before this posting writes its own.
            linhas();
            if (plano.EntradaDistribuidora)
              ExecutaSqlLancamento(QStringLiteral("update recpag set tipolancamento='DISTRIBUIDOR',operador=:operador,"
                                                  "datahoraatualizado=:agora where recno=:recno"),
                                   {{QStringLiteral("operador"), operador},
                                    {QStringLiteral("agora"), DateTimeToQDateTime(AgoraServidor(sessao_.Rede).DataHora)},
                                    {QStringLiteral("recno"), recno.toLongLong()}},
                                   sessao_.Rede);
          },
          sessao_.Rede);
    } catch (const EDatabaseError& e) {
      MostraMensagem(sessao_.Apelido() + QStringLiteral(", não foi possível lançar a diferença, nada foi gravado !!!\r\n\r\n") +
                         e.Message(),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
      Abort();
    }
    estado_.RegistroGravado = true;
  }
  return plano.Mensagem;
}
