// The field rules and edit guards of an entry: what each value typed into the
// list or the detail panel must pass, and when an entry may enter edit.
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/Dinheiro.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "finance/CprDB.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"

namespace {

// The empty date mask ("  /  /    " or "__/__/____") or no text at all; a date typed
// in part with its first place blank ("_5/03/2026") is no date, never an empty one.
bool dataVaziaCampoCpr(const QString& Texto) { return DataNaoDigitada(Texto); }

// A date typed as dd/mm/yyyy (or dd/mm/yy): invalid when it is none, a blank
// left inside the day or the month ("5 /03/2026") among them.
QDate dataDigitadaCpr(const QString& Texto) {
  TDateTime d = 0;
  // A blank inside the day or the month ("5 /03/2026") is a date typed in part.
  if (BrancoDentroDoNumeroDaData(Texto) || !TryStrToDate(Texto.trimmed(), d)) return {};
  const QDate r = DateToQDate(d);
  return r.isValid() && r.year() >= 1000 ? r : QDate();
}

}  // namespace

// ---- Typing into the fields

void TCprArquivos::RecPagDocumentoSetText(TField* Campo, const QString& Texto) {
  const QString antigo = Campo->AsString();
  const VinculoDocumento v = VinculoDoDocumento(antigo);
  // The entry's own company's documents: another company numbers its own alike.
  // The company as stored, which the link was made with: one typed over it in
  // this edit does not free the document from its own company's sale.
  const TField* empresa = Campo->DataSet() ? Campo->DataSet()->FindField(QStringLiteral("empresa")) : nullptr;
  const ParametrosSql daEmpresa = {{QStringLiteral("chave"), v.Chave},
                                   {QStringLiteral("e"), empresa ? empresa->OldValue().toString() : QString()}};
  const QString fim = QStringLiteral(" e não pode ser alterado, será necessário Excluir e Lançar Novamente !!!");
  QString aviso;
  if (v.Origem == u"VN") {
    if (existeCpr(QStringLiteral("select recno from venda where numero=:chave and empresa=:e and coalesce(tipo,'')<>'C' limit 0,1"), daEmpresa))
      aviso = QStringLiteral(", esse Documento está Vinculado a uma Movimentação de Estoque") + fim;
  } else if (v.Origem == u"OS") {
    if (existeCpr(QStringLiteral("select recno from os where numero=:chave and empresa=:e limit 0,1"), daEmpresa))
      aviso = QStringLiteral(", esse Documento está Vinculado a uma Ordem de Serviço") + fim;
  } else if (v.Origem == u"AT") {
    // Attendances and odontograms are numbered per company as well.
    if (existeCpr(QStringLiteral("select recno from radiog where numero=:chave and empresa=:e limit 0,1"), daEmpresa))
      aviso = QStringLiteral(", esse Documento está Vinculado a uma Odontograma") + fim;
    else if (existeCpr(QStringLiteral("select recno from concluid where numero=:chave and empresa=:e limit 0,1"),
                       daEmpresa) ||
             existeCpr(QStringLiteral("select recno from atendcli where numero=:chave and empresa=:e limit 0,1"),
                       daEmpresa))
      aviso = QStringLiteral(", esse documento está vinculado a uma atendimento aberto do Orvanta") + fim;
  } else if (v.Origem == u"OP") {
    if (existeCpr(QStringLiteral("select recno from producao where numero=:chave and empresa=:e limit 0,1"), daEmpresa))
      aviso = QStringLiteral(", esse documento está vinculado a uma ordem de produção") + fim;
  } else if (v.Origem == u"NF") {
    if (existeCpr(QStringLiteral("select recno from venda where nf=:chave and empresa=:e and coalesce(tipo,'')<>'C' limit 0,1"), daEmpresa) ||
        existeCpr(QStringLiteral("select recno from os where tipo='0' and nf=:chave and empresa=:e limit 0,1"), daEmpresa))
      aviso = QStringLiteral(", esse documento está vinculado a uma Nota Fiscal na Movimentação de Estoque") + fim;
  }
  if (!aviso.isEmpty()) {
    MostraMensagem(sessao_.Apelido() + aviso, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    Abort();
  }
  const QString novo = Texto.trimmed();
  if (!novo.isEmpty() &&
      existeCpr(QStringLiteral("select recno from recpag where documento=:documento and empresa=:e limit 0,1"),
                {{QStringLiteral("documento"), novo}, {QStringLiteral("e"), empresa ? empresa->AsString() : QString()}}) &&
      perguntaCpr(QStringLiteral(", Número de Documento já existe, ") + QStringLiteral("confirma duplicação ?")) != u"SIM")
    return;
  Campo->SetAsString(novo);
}

void TCprArquivos::RecPagNUMERODOCUMENTOSetText(TField* Campo, const QString& Texto) {
  const bool semDireito =
      (estado_.Tipo == TipoConta::Receber && !sessao_.TemDireito(QStringLiteral("cpralterarreceberboleto"))) ||
      (estado_.Tipo == TipoConta::Recebido && !sessao_.TemDireito(QStringLiteral("cpralterarrecebidoboleto")));
  if (semDireito)
    recusaCpr(QStringLiteral(", você não tem direito a Alterar o campo de Número do Cheque / Boleto !!!"),
              QStringLiteral("ECheque"), QStringLiteral("Atenção"), QStringLiteral("ERRO"));
  Campo->SetAsString(Texto);
}

void TCprArquivos::RecPagValorPrevistoSetText(TField* Campo, const QString& Texto) {
  if (RecPag.State() != dsInsert) {
    QString recusa;
    switch (estado_.Tipo) {
      case TipoConta::Receber:
        if (!estado_.MudaValorReceber) recusa = QStringLiteral(" Você não tem Direito a Alterar o Valor a Receber, operação Abortada !!!");
        break;
      case TipoConta::ComissaoPagar:
        if (!estado_.ComissaoPagarAlteraValor)
          recusa = QStringLiteral(" Você não tem Direito a Alterar o Valor a Receber, operação Abortada !!!");
        break;
      case TipoConta::Recebido:
        if (!estado_.MudaValorRecebido)
          recusa = QStringLiteral(" Você não tem Direito a Alterar o Valor de um evento já Recebido, operação Abortada !!!");
        break;
      case TipoConta::Pagar:
        if (!estado_.MudaValorPagar) recusa = QStringLiteral(" Você não tem Direito a Alterar o Valor a Pagar, operação Abortada !!!");
        break;
      case TipoConta::Pagas:
        if (!estado_.MudaValorPago)
          recusa = QStringLiteral(" Você não tem Direito a Alterar o Valor de um Evento já Pago, operação Abortada !!!");
        break;
      default:
        break;
    }
    if (!recusa.isEmpty()) recusaCpr(recusa, QString());
  }
  const QString texto = Texto.trimmed();
  const NumeroDigitado n = LeNumeroDigitado(texto.isEmpty() ? QStringLiteral("0") : texto);
  if (!n.Valido) recusaCpr(TextoNumeroRecusado(QString(), Campo->DisplayName(), n), QString());
  Campo->SetAsFloat(n.Valor);
}

void TCprArquivos::RecPagValorRealSetText(TField* Campo, const QString& Texto) {
  if (RecPag.State() != dsInsert &&
      ((estado_.Tipo == TipoConta::Recebido && !estado_.MudaValorRecebido) ||
       (estado_.Tipo == TipoConta::ComissaoPaga && !estado_.ComissaoPagasAlteraValor)))
    recusaCpr(QStringLiteral(" Você não tem Direito a Alterar o Valor de um evento já Recebido, operação Abortada !!!"),
              QString());
  const QString texto = Texto.trimmed();
  const NumeroDigitado n = LeNumeroDigitado(texto.isEmpty() ? QStringLiteral("0") : texto);
  if (!n.Valido) recusaCpr(TextoNumeroRecusado(QString(), Campo->DisplayName(), n), QString());
  Campo->SetAsFloat(n.Valor);
  TField* pagamento = RecPag.FieldByName(QStringLiteral("DATAPAGAMENTO"));
  if (n.Valor > 0 && pagamento->IsNull()) pagamento->SetValue(hoje_);
  else if (n.Valor == 0 && !pagamento->IsNull()) pagamento->Clear();
}

void TCprArquivos::RecPagDataPagamentoSetText(TField* Campo, const QString& Texto) {
  if (textoCampo("Documentoauxiliar").startsWith(QLatin1String("DOC")) && textoCampo("Conciliado") == u"SIM")
    recusaCpr(QStringLiteral(", não é permitido alterar esse evento específico !!!"), QString(), QStringLiteral("Atenção"),
              QStringLiteral("Erro"));
  TField* real = RecPag.FieldByName(QStringLiteral("VALORREAL"));
  if (dataVaziaCampoCpr(Texto)) {
    Campo->Clear();
    real->SetAsFloat(0);
    return;
  }
  if (poeDataDigitada(Campo, Texto) && real->AsFloat() == 0) real->SetAsFloat(valorCampo("VALORPREVISTO"));
}

void TCprArquivos::DataValida(TField* Campo, const QString& Texto) { poeDataDigitada(Campo, Texto); }

bool TCprArquivos::poeDataDigitada(TField* Campo, const QString& Texto) {
  const QDate d = dataVaziaCampoCpr(Texto) ? QDate() : dataDigitadaCpr(Texto);
  if (!d.isValid() && !dataVaziaCampoCpr(Texto))
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", Data Invalida !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
  if (!d.isValid()) {
    Campo->Clear();
    return false;
  }
  Campo->SetValue(d);
  return true;
}

void TCprArquivos::Maiusculas(TField* Campo, const QString& Texto) { Campo->SetAsString(MaiusculoSemAspas(Texto)); }

void TCprArquivos::ReadOnly(TField*, const QString&) {
  recusaCpr(QStringLiteral(" os Campos em Cinza não podem ser Alterados !!!"), QString());
}

void TCprArquivos::Trocar(TField*) {
  // A new entry takes its counterparty freely; an existing one keeps it.
  if (RecPag.State() != dsEdit) return;
  MostraMensagem(sessao_.Apelido() + QStringLiteral(" os Campos em Cinza não podem ser Alterados !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  RecPag.Cancel();
  Abort();
}

void TCprArquivos::cancelaERelista(const QString& Recno) {
  if (RecPag.State() == dsEdit || RecPag.State() == dsInsert) RecPag.Cancel();
  Reabre();
  if (!Recno.isEmpty() && RecPag.Active() && !RecPag.IsEmpty()) RecPag.Locate(QStringLiteral("recno"), Recno.toLongLong());
  if (tela_) tela_->FocaGrade();
  Abort();
}

void TCprArquivos::NaoPodeAlterar(TField* Campo) {
  const QString recno = RecPag.State() == dsInsert ? QString() : textoCampo("recno");
  auto recusa = [&](const QString& Texto) {
    MostraMensagem(sessao_.Apelido() + Texto, QStringLiteral("Atenção"), QStringLiteral("Erro"), 0, clRed, 0, 0);
    cancelaERelista(recno);
  };
  const QString grupo = textoCampo("Documentoauxiliar");
  const bool conciliado = textoCampo("Conciliado") == u"SIM";
  if (conciliarLiberado()) {
    switch (RegraMudancaCampo(grupo, conciliado, Campo->FieldName())) {
      case MudancaCampo::ConfereParDoc:
        if (primeiroCpr(QStringLiteral("select conciliado from recpag where ") + CondicaoLadosDoPar() +
                            QStringLiteral(" and tipo=:tipo limit 0,1"),
                        {{QStringLiteral("grupo"), grupo}, {QStringLiteral("tipo"), TipoOutroDoPar(textoCampo("Tipo"))}}) ==
            u"SIM")
          recusa(QStringLiteral(", o documento associado a esse doc está conciliado não poderá ser feita essa alteração !!!"));
        return;
      case MudancaCampo::Recusada:
        recusa(QStringLiteral(", não é permitido alterar esse campo nesse evento específico !!!"));
        return;
      case MudancaCampo::Permitida:
        return;
    }
  }
  if (RecPag.State() == dsInsert) return;
  const QString gravado = primeiroCpr(QStringLiteral("select conciliado from recpag where recno=:recno"),
                                      {{QStringLiteral("recno"), recno.toLongLong()}});
  // Reconciled or not is what the right guards: an empty word normalised to
  // "NÃO" reconciles nothing.
  if ((textoCampo("Conciliado") == u"SIM") != (gravado == u"SIM"))
    recusa(QStringLiteral(", você não tem direito a conciliar conta !!!"));
}

// ---- Before an edit

void TCprArquivos::RecPagBeforeEdit(TDataSet*) {
  if (!semGuardaEdicao_) {
    const QString grupo = textoCampo("Documentoauxiliar");
    const QString lancamento = textoCampo("Tipolancamento").trimmed().toUpper();
    const bool conciliado = textoCampo("Conciliado") == u"SIM";
    if (grupo.startsWith(QLatin1String("RTA")) && lancamento == u"DISTRIBUIDO")
      recusaCpr(QStringLiteral(" esse lançamento foi feito por um rateio automático e só pode ser alterado pelo ") +
                    QStringLiteral("ditribuidor que o originou !!!"),
                QString());
    if (lancamento == u"DISTRIBUIDO" && textoCampo("Numerodocumento").contains(QLatin1String("Ref:")))
      recusaCpr(QStringLiteral(" não é possível alterar um lançamento (Distribuído), será necessário desfazer o ") +
                    QStringLiteral("rateio !!!"),
                QString());
    if (conciliado && !estado_.AlteraConciliado)
      recusaCpr(QStringLiteral(" você não tem direito a alterar lançamentos conciliados !!!"), QString());
    if (tela_ && !tela_->AlterarLiberado()) {
      MostraMensagem(sessao_.Apelido() + QStringLiteral(" você não tem direito a alterar este arquivo, operação Abortada !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      tela_->CancelaEdicao();
      Abort();
    }
    if (conciliado && perguntaCpr(QStringLiteral(" você tem certeza de que quer alterar um lançamento conciliado !!!"),
                                  QStringLiteral("Responda !!! ")) == u"NAO")
      Abort();
  }
  ValorPrevistoAntes = ArredondaDinheiro(valorCampo("VALORPREVISTO"));
  ValorRealAntes = ArredondaDinheiro(valorCampo("VALORREAL"));
}
