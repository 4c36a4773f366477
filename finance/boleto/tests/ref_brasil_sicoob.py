#!/usr/bin/env python3
"""The reference of Banco do Brasil slips (001) through the SICOOB correspondent (756):
the own number of the agreement in 10 digits and the number in 7 with its modulo-11
digit of weights 9 to 2 (the remainder itself, 10 printed "0"), the free field, the
reduced CNAB 240 remittance (one header, segments P and Q, one trailer) field by field,
and CNAB 240 returns of segments T and U with every occurrence code of the bank and
codes it does not read. Subcommands as ref_brasil.py's.
"""
import datetime

from boleto_ref import a, centavos, data, digitos, fator_vencimento, maiusculas, monta, sem_acentos, z
from ref_brasil import barras_de, carteira_larga, cents, centesimos, principal, saida_boleto
from ref_tipos14 import PAGAMENTOS, nome


def completo(ced, t):
    return z(int(digitos(ced.get("convenio")) or 0), 10) + z(int(digitos(t["nosso_numero"]) or 0), 7)


def dv_bb_sicoob(nn):
    soma, peso = 0, 9
    for c in reversed(nn):
        soma += int(c) * peso
        peso = 9 if peso == 2 else peso - 1
    r = soma % 11
    return "0" if r == 10 else str(r)


def boleto_bb_sicoob(ced, t):
    nn = completo(ced, t)
    livre = "000000" + nn + carteira_larga(t["carteira"], 2).ljust(2, "0")
    corpo = "001" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv_bb_sicoob(nn), nn)


MOV = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04", "toRemessaCancelarAbatimento": "05",
       "toRemessaAlterarVencimento": "06", "toRemessaConcederDesconto": "07", "toRemessaCancelarDesconto": "08",
       "toRemessaProtestar": "09"}
ESPECIES = {"DM": "02", "LC": "07", "RC": "17", "NP": "12", "NS": "20", "ND": "19", "DS": "04"}


def ra(t, n):
    """Right-aligned: blanks on the left, a longer text keeps its first characters."""
    return (t or "")[:n].rjust(n)


def registros_240(d):
    ced, agora, rem = d["cedente"], d["agora"], d["remessa"]
    recs = [[(1, 3, "756"), (4, 7, "0000"), (8, 8, "1"), (9, 9, "R"), (10, 16, "0000000"), (17, 18, "  "),
             (19, 22, z(int(digitos(ced["agencia"])), 4)), (23, 29, z(int(ced["codigo_transmissao"]), 7)),
             (30, 40, z(int(digitos(ced["conta"]) + ced["conta_digito"]), 11)), (41, 70, " " * 30),
             (71, 100, maiusculas(sem_acentos(a(ced["nome"], 30)))), (101, 180, " " * 80), (181, 188, z(rem, 8)),
             (189, 196, data(agora, "ddmmyyyy")), (197, 207, "0" * 11), (208, 240, " " * 33)]]
    total = 0
    for i, t in enumerate(d["titulos"]):
        s, av = t["sacado"], t["sacado"].get("avalista") or {}
        mov = MOV.get(t.get("ocorrencia"), "01")
        esp = t.get("especie", "DM")
        if float(t.get("multa") or 0) > 0:
            cob, vcob = "3", centesimos(t["multa"])
        elif cents(t, "juros") > 0:
            cob, vcob = "2", cents(t, "juros")
        else:
            cob, vcob = "1", 0
        prot = t.get("data_protesto") or ""
        dias = abs((datetime.date.fromisoformat(prot) - datetime.date.fromisoformat(t["vencimento"])).days) if prot else 0
        recs.append([
            (1, 8, "00000003"), (9, 13, z(2 * i + 1, 5)), (14, 14, "P"), (15, 15, " "), (16, 17, mov),
            (18, 40, " " * 23), (41, 57, completo(ced, t)), (58, 58, "9"), (59, 60, ESPECIES.get(esp, esp)),
            (61, 61, "2"), (62, 62, " "), (63, 77, ra(t.get("seu_numero"), 15)),
            (78, 85, data(t["vencimento"], "ddmmyyyy")), (86, 100, z(centavos(t["valor"]), 15)), (101, 106, "0" * 6),
            (107, 107, "A" if t.get("aceite") else "N"), (108, 109, "  "), (110, 117, data(agora[:10], "ddmmyyyy")), (118, 118, cob),
            (119, 133, z(vcob, 15)), (134, 142, "0" * 9),
            (143, 150, data(t.get("data_desconto"), "ddmmyyyy") if cents(t, "desconto") else "0" * 8),
            (151, 165, z(cents(t, "desconto"), 15)), (166, 180, " " * 15), (181, 195, z(cents(t, "abatimento"), 15)),
            (196, 220, ra(t["documento"], 25)), (221, 221, "1" if dias else "0"), (222, 223, z(dias, 2)),
            (224, 227, "0000"), (228, 229, "09"), (230, 239, "0" * 10), (240, 240, "0")])
        rua = s.get("logradouro", "") + ", " + s.get("numero", "")
        if s.get("complemento"):
            rua += ", " + s["complemento"]
        recs.append([
            (1, 8, "00000003"), (9, 13, z(2 * i + 2, 5)), (14, 14, "Q"), (15, 15, " "), (16, 17, mov),
            (18, 19, "01" if s.get("pessoa", "fisica") == "fisica" else "02"), (20, 33, z(digitos(s.get("cnpjcpf")) or 0, 14)),
            (34, 73, ra(s["nome"], 40)), (74, 113, ra(rua, 40)), (114, 128, ra(s.get("bairro"), 15)),
            (129, 136, z(int(digitos(s.get("cep")) or 0), 8)), (137, 151, ra(s.get("cidade"), 15)),
            (152, 153, ra(s.get("uf"), 2)), (154, 155, {"fisica": "01", "juridica": "02"}.get(av.get("pessoa"), "09")),
            (156, 169, digitos(av.get("cnpjcpf")).ljust(14, "0")), (170, 209, a(av.get("nome"), 40)),
            (210, 240, " " * 31)])
        total += centavos(t["valor"])
    n = len(d["titulos"])
    recs.append([(1, 8, "00000005"), (9, 17, " " * 9), (18, 23, z(2 * n + 2, 6)), (24, 40, z(total, 17)),
                 (41, 46, "0" * 6), (47, 240, " " * 194)])
    return recs


TIPOS = {2: "toRetornoEntradaConfirmada", 3: "toRetornoComandoRecusado", 5: "toRetornoLiquidadoSemRegistro",
         6: "toRetornoLiquidacaoNormal", 7: "toRetornoLiquidacaoConta", 9: "toRetornoBaixa",
         10: "toRetornoBaixaSolicitada", 11: "toRetornoSerArquivoTitulosPendentes", 12: "toRetornoAbatimentoConcedido",
         13: "toRetornoAbatimentoCancelado", 14: "toRetornoVencimentoAlterado", 15: "toRetornoLiquidacaoCartorio",
         19: "toRetornoConfirmacaoRecebimentoInstrucaoProtesto", 21: "toRetornoAlteracaoNomeSacado",
         22: "toRetornoAlteracaoEnderecoSacado", 23: "toRetornoEntradaTituloCartorio", 24: "toRetornoSustarProtesto",
         25: "toRetornoDispensarJuros", 28: "toRetornoManutencaoTituloVencido", 31: "toRetornoConcederDesconto",
         96: "toRetornoDespesasProtesto", 97: "toRetornoDespesasSustacaoProtesto", 98: "toRetornoDebitoCustasAntecipadas"}
TEXTOS = {2: "02-Confirmação de Entrada de Título", 3: "03-Comando recusado", 5: "05-Liquidado sem registro",
          6: "06-Liquidação Normal", 7: "07-Liquidação por Conta", 9: "09-Baixa de Título", 10: "10-Baixa Solicitada",
          11: "11-Titulos em Ser", 12: "12-Abatimento Concedido", 13: "13-Abatimento Cancelado",
          14: "14-Alteração de Vencimento do Titulo", 15: "15-Liquidação em Cartório",
          19: "19-Confirmação de recebimento de instruções para protesto", 21: "21-Alteração do Nome do Sacado",
          22: "22-Alteração do Endereço do Sacado", 23: "23-Indicação de encaminhamento a cartório",
          24: "24-Sustar Protesto", 25: "25-Dispensar Juros", 28: "28-Manutenção de titulo vencido",
          31: "31-Conceder desconto", 96: "96-Despesas de Protesto", 97: "97-Despesas de Sustação de Protesto",
          98: "98-Débito de Custas Antecipadas"}
PAGAM = {5, 6, 7, 15}
MOTIVOS = {("toRetornoComandoRecusado", 8): "08 \u2013 Nosso número inválido",
           ("toRetornoComandoRecusado", 14): "14 - Identificação da distribuição do bloqueto inválida",
           ("toRetornoComandoRecusado", 31): "31 \u2013 Concessão de desconto \u2013 já existe desconto anterior",
           ("toRetornoEntradaConfirmada", 11): "11-Por via convencional",
           ("toRetornoLiquidacaoNormal", 1): "01-Liquidação normal", ("toRetornoBaixa", 90): "90-Baixa automática",
           ("toRetornoBaixaSolicitada", 0): "00-Solicitada pelo cliente",
           ("toRetornoLiquidacaoCartorio", 9): "09-Liquidação em cartório"}
FIXTURE = {2: [11], 3: [8, 14, 31, 68], 6: [1], 9: [90], 10: [0], 15: [9], 77: [5]}


def retorno(layout, d):
    assert layout == "240"
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    linhas = [monta([(1, 3, "756"), (4, 70, " " * 67), (71, 100, a(ced["nome"], 30)), (101, 142, " " * 42),
                     (143, 143, "2"), (144, 157, " " * 14), (158, 163, z(d["arquivo"], 6)), (164, 188, " " * 25),
                     (189, 196, hoje.strftime("%d%m%Y")), (197, 240, " " * 44)], 240),
              monta([(1, 3, "756"), (4, 7, "0001"), (8, 8, "1"), (9, 133, " " * 125), (134, 135, "02"),
                     (136, 149, z(digitos(ced["cnpjcpf"]), 14)), (150, 240, " " * 91)], 240)]
    esperado = []
    for i, cod in enumerate(sorted(TIPOS) + [20, 77]):
        nn = z(int(digitos(ced["convenio"])), 10) + z(1000 + i, 7)
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAM else 0
        tipo = TIPOS.get(cod, "toRetornoTipo206")
        mot = FIXTURE.get(cod, [])
        linhas.append(monta([
            (1, 7, "7560001"), (8, 8, "3"), (9, 13, z(2 * i + 1, 5)), (14, 14, "T"), (15, 15, " "), (16, 17, z(cod, 2)),
            (18, 37, " " * 20), (38, 57, z(int(nn), 20)), (58, 59, "01"), (60, 74, a("DOC%d" % i, 15)),
            (75, 82, venc.strftime("%d%m%Y")), (83, 97, z(valor, 15)), (98, 105, " " * 8), (106, 130, a("SN%d" % i, 25)),
            (131, 199, " " * 69), (200, 214, z(250, 15)), (215, 224, "".join(z(m, 2) for m in mot).ljust(10)),
            (225, 240, " " * 16)], 240))
        linhas.append(monta([
            (1, 7, "7560001"), (8, 8, "3"), (9, 13, z(2 * i + 2, 5)), (14, 14, "U"), (15, 15, " "), (16, 17, z(cod, 2)),
            (18, 32, z(50 if pago else 0, 15)), (33, 62, "0" * 30), (63, 77, z(pago, 15)), (78, 137, "0" * 60),
            (138, 145, hoje.strftime("%d%m%Y")), (146, 153, hoje.strftime("%d%m%Y") if pago else "00000000"),
            (154, 240, " " * 87)], 240))
        esperado.append({
            "tipo": nome(tipo), "codigo": z(cod, 2),
            "descricao": TEXTOS[cod] if cod in TIPOS else z(cod, 2) + " - Ocorrência sem descrição",
            "motivos": [z(m, 2) for m in mot], "descricoes": [MOTIVOS.get((tipo, m), "") for m in mot],
            "nosso_numero": int(nn), "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAM, "liquidacao": ""})
        assert (nome(tipo) in PAGAMENTOS) == (cod in PAGAM), cod
    linhas.append(monta([(1, 8, "75600015"), (9, 240, " " * 232)], 240))
    linhas.append(monta([(1, 7, "7569999"), (8, 8, "9"), (9, 240, " " * 232)], 240))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_bb_sicoob(ced, t), lambda layout, d: registros_240(d), retorno)
