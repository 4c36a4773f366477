#include "app/ConfiguracaoImpressaoRegras.h"

#include "customers/ContratoRegras.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Texto.h"

namespace kv::config {

const QStringList& LayoutsOficina() {
  static const QStringList l = {QStringLiteral("Carta Rápido"),
                                QStringLiteral("Certificado de Garantia"),
                                QStringLiteral("Certificado de Garantia CCE"),
                                QStringLiteral("Nota de Serviço Kelvor"),
                                QStringLiteral("Nota Fiscal de Produtos e Serviços"),
                                QStringLiteral("Nota Fiscal de Serviços"),
                                QStringLiteral("Nota Fiscal de Serviços e Produtos"),
                                QStringLiteral("Nota serviço concluído sem valores"),
                                QStringLiteral("Nota serviço concluído só com valor total"),
                                QStringLiteral("Nota Simples com Matéria Prima"),
                                QStringLiteral("Ordem de Serviço ( Bobina )"),
                                QStringLiteral("Ordem de Serviço ( Bobina ítem 2 linhas )"),
                                QStringLiteral("Ordem de Serviço / Orçamento via Email"),
                                QStringLiteral("Ordem de Serviço Dorvin"),
                                QStringLiteral("Ordem de Serviço Externa ( Bobina )"),
                                QStringLiteral("Ordem de Serviço Frente e Verso"),
                                QStringLiteral("Recebimento de Equipamento ( Bobina )"),
                                QStringLiteral("Recibo de Chamado Técnico ( Bobina )"),
                                QStringLiteral("Recibo de Entrega"),
                                QStringLiteral("Serviço Aberto"),
                                QStringLiteral("Serviço Aberto com via pro Cliente"),
                                QStringLiteral("Serviço Aberto com via pro Cliente com Linhas em Baixo"),
                                QStringLiteral("Serviço Aberto com via pro Cliente com Produtos"),
                                QStringLiteral("Serviço Aberto com via pro Cliente sem Linhas"),
                                QStringLiteral("Serviço Aberto sem Linhas"),
                                QStringLiteral("Serviço Concluído")};
  return l;
}

RecusaContrato ConferePreviewContrato(int Modelo, const QString& Cliente, const QString& Clausulas) {
  const QString n = QString::number(Modelo);
  if (Cliente.trimmed().isEmpty())
    return {ApelidoLogado +
                QStringLiteral(", defina o nome do cliente pra fazer o teste de impressão do contrato modelo ") + n +
                QStringLiteral(" !!!"),
            QStringLiteral("EdClienteContrato") + n};
  if (Clausulas.trimmed().isEmpty())
    return {ApelidoLogado + QStringLiteral(", defina primeiro as cláusulas do contrato modelo ") + n +
                QStringLiteral(" !!!"),
            QStringLiteral("QrContrato") + n};
  return {};
}

QString DocumentoContrato(const QString& Cgc) { return DocumentoTerciarioContrato(Cgc); }

QString LocalDataContrato(const QString& Cidade, TDateTime Dia) {
  return Cidade + QStringLiteral(", ") + DataExtenso(Dia);
}

QString SqlModeloContrato(int Modelo) {
  const QString n = QString::number(Modelo);
  return QStringLiteral("select modelocontrato") + n + QStringLiteral(", logocontrato") + n +
         QStringLiteral(", contrato1tipocabecalho from configveltrane limit 0,1");
}

QString SqlClienteContrato() {
  return QStringLiteral("select * from cliente where fantasia=:cliente") + EmpresaPrimeiroSql();
}

QString SqlUltimaVendaContrato(const QString& Cliente) {
  return QStringLiteral("select empresa, cliente, numero from venda where cliente=") + EntreAspas(Cliente) +
         QStringLiteral(" order by numero desc limit 1");
}

QList<ConsultaContrato> SqlsVendaContrato(const QString& Empresa, const QString& Numero, const QString& Cliente) {
  return {{QStringLiteral("select * from vendadet where Empresa=:e and numero=:n"),
           {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}}},
          {QStringLiteral("select * from recpag where Empresa=:e and ") +
               CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("n")) +
               QStringLiteral(" and cliente=:c order by datavencimento"),
           {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}, {QStringLiteral("c"), Cliente}}},
          {QStringLiteral("select * from empresa where descricao=:e"), {{QStringLiteral("e"), Empresa}}}};
}

QString TituloPaginaContrato(int Modelo, const QString& Nome) {
  return Nome.trimmed().isEmpty() ? QStringLiteral("Modelo contrato ") + QString::number(Modelo)
                                  : QStringLiteral("Contrato ") + Nome.trimmed();
}

}  // namespace kv::config
