// The deletion of an entry: its checks, the other row of a transfer pair, the
// release or the log, and the copy into recpageco, all written together.
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprDB.h"
#include "finance/SituacaoLancamento.h"
#include "platform/KvSysUtils.h"
#include "platform/KvAbort.h"

namespace {

// The columns recpageco keeps of a deleted entry, and how each is read from
// recpag (a missing date is kept as "0").
const char* const kColunasCopiaCpr =
    "documento,Empresa,Tipo,CustoSecundario,CustoPrincipal,Historico,FormaPagamento,Cliente,DaTaVencimento,"
    "DataPagamento,DataCompetencia,DataDocumento,ValorPrevisto,ValorReal,ValorOriginal,ClienteConta,NumeroDocumento,"
    "TipoLancamento,Conciliado,Anexado,DataHoraAtualizado,Operador,nf,DocumentoAuxiliar,numeroprotocolo";
// An empty date is copied as the zero date it always became (a bare '0' is no date).
const char* const kLeituraCopiaCpr =
    "documento,Empresa,Tipo,CustoSecundario,CustoPrincipal,Historico,FormaPagamento,Cliente,"
    "ifnull(DaTaVencimento,'0000-00-00'),ifnull(DataPagamento,'0000-00-00'),ifnull(DataCompetencia,'0000-00-00'),"
    "ifnull(DataDocumento,'0000-00-00'),ValorPrevisto,ValorReal,ValorOriginal,ClienteConta,NumeroDocumento,"
    "TipoLancamento,Conciliado,Anexado,ifnull(DataHoraAtualizado,'0000-00-00'),Operador,nf,DocumentoAuxiliar,"
    "numeroprotocolo";

QString copiaExclusaoCpr(const QString& Onde) {
  return QStringLiteral("insert into recpageco (") + QLatin1String(kColunasCopiaCpr) +
         QStringLiteral(",quem,quando,status) select ") + QLatin1String(kLeituraCopiaCpr) +
         QStringLiteral(",:quem,:quando,'E' from recpag where ") + Onde;
}

// The documents a payment (the DISTRIBUIDOR Recno, of document Documento and
// group code Grupo) settled, each DISTRIBUIDO: by one cheque, those whose
// reference is "Ref." and that document; by a distribution, those of its code
// marked "{M}" ("{M}$" when paid before). Deleting the payment would leave them
// settled by one the bank no longer shows: the refusal naming them, else empty.
// A cheque's number is drawn per company, so another company's cheque may bear
// it too: a document of such a company is that cheque's, not this one's. Read
// locked when Trava, inside the deletion's transaction.
QString RecusaPagamentoReferido(TZConnection* Rede, qint64 Recno, const QString& Documento, const QString& Grupo,
                                bool Trava) {
  const bool distribuicao = Grupo.startsWith(QLatin1String("DT"));
  if (distribuicao ? Grupo.trimmed().isEmpty() : Documento.trimmed().isEmpty()) return {};
  TZQuery q(Rede);
  if (!AbreConsultaParametros(
          &q, Rede,
          QStringLiteral("select coalesce(nullif(d.documento,''),d.recno) from recpag d where ") +
              (distribuicao
                   ? QStringLiteral("d.documentoauxiliar in (concat(:grupo,'{M}'),concat(:grupo,'{M}$'))")
                   : QStringLiteral("d.numerodocumento=concat('Ref.',:documento) and not exists (select 1 from "
                                    "recpag o where o.documento=:documento and o.tipolancamento='DISTRIBUIDOR' and "
                                    "o.recno<>:recno and coalesce(o.empresa,'')=coalesce(d.empresa,'') and "
                                    "coalesce(o.empresa,'')<>(select coalesce(p.empresa,'') from recpag p where "
                                    "p.recno=:recno))")) +
              QStringLiteral(" and d.tipolancamento='DISTRIBUIDO' order by d.recno") +
              (Trava ? QStringLiteral(" lock in share mode") : QString()),
          distribuicao ? ParametrosSql{{QStringLiteral("grupo"), Grupo}}
                       : ParametrosSql{{QStringLiteral("documento"), Documento}, {QStringLiteral("recno"), Recno}}))
    return {};
  QStringList pagos;
  for (q.First(); !q.Eof(); q.Next()) pagos << q.Fields(0)->AsString().trimmed();
  if (pagos.isEmpty()) return {};
  const QString lista = QStringLiteral("os lançamentos (Distribuído) [") + pagos.join(QStringLiteral(", ")) + u']';
  if (distribuicao)
    return QStringLiteral("o lançamento (DISTRIBUIDOR) [") + Documento + QStringLiteral("] é pagamento da distribuição [") +
           Grupo + QStringLiteral("], que baixou ") + lista +
           QStringLiteral("; desfaça a distribuição antes de excluí-lo !!!");
  return QStringLiteral("o lançamento (DISTRIBUIDOR) [") + Documento + QStringLiteral("] pagou com um cheque ") + lista +
         QStringLiteral("; volte-os ao tipo NORMAL antes de excluí-lo !!!");
}

}  // namespace

void TCprArquivos::ConfereExclusao() {
  if (textoCampo("Conciliado") == u"SIM" && !estado_.ExcluiConciliado) {
    MostraMensagem(QStringLiteral("Você não tem direito a excluir lançamentos conciliados !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    if (tela_) tela_->FocaGrade();
    Abort();
  }
  const QString grupo = textoCampo("Documentoauxiliar");
  if (textoCampo("Tipolancamento").trimmed().toUpper() == u"DISTRIBUIDO" && !grupo.isEmpty() &&
      existeCpr(QStringLiteral("select recno from recpag where documentoauxiliar=:grupo and "
                               "tipolancamento='DISTRIBUIDOR' limit 0,1"),
                {{QStringLiteral("grupo"), grupo}})) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(" não é possível excluir um lançamento (Distribuído) pois existe um "
                                                      "(DISTRIBUIDOR) associado, será necessário desfazer o rateio !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    if (tela_) tela_->FocaGrade();
    Abort();
  }
  if (textoCampo("Tipolancamento").trimmed().toUpper() == u"DISTRIBUIDOR") {
    const QString recusa = RecusaPagamentoReferido(sessao_.Rede, textoCampo("recno").toLongLong(),
                                                   textoCampo("Documento").trimmed(), grupo.trimmed(), false);
    if (!recusa.isEmpty()) {
      MostraMensagem(sessao_.Apelido() + QStringLiteral(", não é possível excluir: ") + recusa,
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      if (tela_) tela_->FocaGrade();
      Abort();
    }
  }
}

void TCprArquivos::RecPagBeforeDelete(TDataSet*) {
  // The entry as the list shows it: the checks below decide on it, and the
  // deletion goes on only if the locked row still holds it.
  const SituacaoLancamento lida = SituacaoDoRegistro(RecPag);
  RecPag.Esquece();
  auto recusa = [this](const QString& Texto, const QString& Tipo) {
    MostraMensagem(sessao_.Apelido() + Texto, QStringLiteral("Atenção"), Tipo, 0, clRed, 0, 0);
    if (tela_) tela_->FocaGrade();
    Abort();
  };
  // 1. The delete button of the kind.
  if (tela_ && !tela_->ExcluirLiberado())
    recusa(QStringLiteral(", você não pode Excluir esse lançamento, ") + QStringLiteral("Verifique com o supervisor !!!"),
           QStringLiteral("OK"));
  const QString recno = textoCampo("recno");
  const QString grupo = textoCampo("Documentoauxiliar");
  const QString tipo = textoCampo("Tipo");
  const bool conciliado = textoCampo("Conciliado") == u"SIM";
  // 2. The other row of a transfer pair goes with it, when the user says so
  // and may; nothing is deleted before every check has passed.
  bool comPar = false;
  bool outroConciliado = false;
  const QString outroTipo = TipoOutroDoPar(tipo);
  if (grupo.startsWith(QLatin1String("DOC"))) {
    outroConciliado =
        primeiroCpr(QStringLiteral("select conciliado from recpag where ") + CondicaoLadosDoPar() +
                        QStringLiteral(" and tipo=:tipo limit 0,1"),
                    {{QStringLiteral("grupo"), grupo}, {QStringLiteral("tipo"), outroTipo}}) == u"SIM";
    const bool direitoDoc = sessao_.TemDireito(QStringLiteral("cprdocexcluir"));
    if (!outroConciliado && conciliado && !direitoDoc)
      recusa(QStringLiteral(", este documento está conciliado e você não tem direito a excluir DOC conciliado, não "
                            "poderá ser feita essa exclusão !!!"),
             QStringLiteral("Erro"));
    if (outroConciliado && !direitoDoc)
      recusa(QStringLiteral(", o documento associado a esse doc está conciliado e você não tem direito a excluir DOC "
                            "conciliado, não poderá ser feita essa exclusão !!!"),
             QStringLiteral("Erro"));
    if (perguntaCpr(QStringLiteral(", será tambem excluído o documento associado a este doc confirma ?")) != u"SIM") Abort();
    comPar = true;
  }
  // 3. The supervisor's release, or a log row written with the deletion.
  const bool comSenha = sessao_.ConfigRedeAtiva(QStringLiteral("confirmaexclusaocomsenha"));
  if (comSenha) {
    const ResumoLancamento r = resumo();
    const QString descricao = DescricaoExclusao(estado_.Tipo) + QStringLiteral("  Cli/For=") + r.Cliente +
                              QStringLiteral("  Documento=") + r.Documento + QStringLiteral(" Vencimento=") +
                              (r.Vencimento.isValid() ? r.Vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString()) +
                              QStringLiteral(" Valor Previsto=") + DuasCasasCpr(r.Previsto) +
                              QStringLiteral(" Histórico ") + r.Historico;
    const QString chave = conciliado ? QStringLiteral("CprExcluirConciliado") : DireitoExclusao(estado_.Tipo);
    if (!LiberacaoSupervisor(QStringLiteral("Exclusão de Financeiro"), chave, descricao, 0, int(sessao_.CorSolida), 0,
                             descricao))
      Abort();
  }
  // 4 to 6. The copies, the row, the pair's other row and the shares of its
  // apportionment: all or nothing.
  const QString lancamento = textoCampo("Tipolancamento").trimmed().toUpper();
  const ParametrosSql par = {{QStringLiteral("grupo"), grupo},
                             {QStringLiteral("tipo"), outroTipo},
                             {QStringLiteral("emissao"), dataCampo("DATADOCUMENTO")},
                             {QStringLiteral("previsto"), valorCampo("VALORPREVISTO")}};
  const QString ondePar = CondicaoLadosDoPar() +
                          QStringLiteral(" and tipo=:tipo and datadocumento=:emissao and valorprevisto=:previsto");
  const QString log = TextoLogLancamento(resumo());
  preparaLog();
  try {
    ExecutaLancamento(
        [&] {
          const ParametrosSql quem = {{QStringLiteral("quem"), sessao_.Apelido()},
                                      {QStringLiteral("quando"),
                                       DateTimeToQDateTime(AgoraServidor(sessao_.Rede).DataHora)}};
          // Another workstation may have settled, changed or reconciled the
          // entry (or its pair) since the list read it: the rights and the
          // release above were decided on what was read, so nothing is deleted.
          TravaLancamentoComoLido(sessao_.Rede, lida, false);
          const QString doc = QStringLiteral("[") + (lida.Documento.isEmpty() ? recno : lida.Documento) + u']';
          if ((primeiroCpr(QStringLiteral("select conciliado from recpag where recno=:recno"),
                           {{QStringLiteral("recno"), recno.toLongLong()}}) == u"SIM") != conciliado)
            throw EDatabaseError(QStringLiteral("a conciliação do lançamento ") + doc +
                                 QStringLiteral(" foi alterada em outra estação; nada foi excluído !!!"));
          if (comPar) {
            TZQuery outro(sessao_.Rede);
            AbreConsultaParametros(&outro, sessao_.Rede,
                                   QStringLiteral("select conciliado from recpag where ") + ondePar +
                                       QStringLiteral(" for update"),
                                   par);
            for (outro.First(); !outro.Eof(); outro.Next())
              if ((outro.FieldByName(QStringLiteral("conciliado"))->AsString() == u"SIM") != outroConciliado)
                throw EDatabaseError(QStringLiteral("a conciliação do documento associado ao doc ") + doc +
                                     QStringLiteral(" foi alterada em outra estação; nada foi excluído !!!"));
          }
          if (lancamento == u"DISTRIBUIDO" && !grupo.isEmpty() &&
              existeCpr(QStringLiteral("select recno from recpag where documentoauxiliar=:grupo and "
                                       "tipolancamento='DISTRIBUIDOR' limit 0,1 lock in share mode"),
                        {{QStringLiteral("grupo"), grupo}}))
            throw EDatabaseError(QStringLiteral("o lançamento ") + doc +
                                 QStringLiteral(" foi ratiado em outra estação (existe um DISTRIBUIDOR associado); "
                                                "nada foi excluído !!!"));
          // A payment of several documents (by one cheque, or of a distribution)
          // goes only once none of them refers to it (another workstation may
          // have settled them since).
          if (lancamento == u"DISTRIBUIDOR")
            if (const QString recusa = RecusaPagamentoReferido(sessao_.Rede, recno.toLongLong(), lida.Documento.trimmed(),
                                                              grupo.trimmed(), true);
                !recusa.isEmpty())
              throw EDatabaseError(recusa);
          ExecutaSqlLancamento(copiaExclusaoCpr(QStringLiteral("recno=:recno")),
                               quem + ParametrosSql{{QStringLiteral("recno"), recno.toLongLong()}}, sessao_.Rede);
          if (comPar) ExecutaSqlLancamento(copiaExclusaoCpr(ondePar), quem + par, sessao_.Rede);
          ExcluiLancamentosComRateio(sessao_.Rede, QStringLiteral("recno=:recno"),
                                     {{QStringLiteral("recno"), recno.toLongLong()}});
          // The pair's side goes by the same routine: the shares under the code
          // the two sides share go once neither side is left.
          if (comPar) ExcluiLancamentosComRateio(sessao_.Rede, ondePar, par);
          if (!comSenha) GravaLog(AutorFinanceiro(sessao_), QStringLiteral("Exclusão de Financeiro"), log);
        },
        sessao_.Rede);
  } catch (const EDatabaseError& e) {
    GravaLog(AutorFinanceiro(sessao_), QStringLiteral("Financeiro não excluído"), e.Message());
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", não foi possível excluir o lançamento, nada foi excluído !!!\r\n\r\n") +
                       e.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    if (tela_) tela_->FocaGrade();
    Abort();
  }
  // The row is gone: the dataset only drops it from the list.
  RecPag.JaApagado();
}

void TCprArquivos::RecPagAfterDelete(TDataSet*) {
  LimparAntes();
  if (RefreshAutomatico) {
    if (tela_) tela_->Refresca();
    return;
  }
  RecontaLista();
}
