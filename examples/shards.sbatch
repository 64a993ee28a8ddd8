#!/bin/bash
# A study of 1,000,000 rocks as a Slurm job array: 100 shards of 10,000
# rocks, one per array task, each on the task's CPUs. Submit it from the
# folder the results go to, giving the project, the study's seed and any
# further options of cragwend-run (the same for every task):
#
#   sbatch examples/shards.sbatch site.rox 42 --set frmadvanced.Text9=0.01
#
# then, once every task has finished (or as a job that waits for the array),
# merge the shards:
#
#   sbatch --dependency=afterok:JOBID --wrap 'cragwend-run merge --out results shards/*'
#
# A task that failed is run again alone with the same arguments:
#
#   sbatch --array=7 examples/shards.sbatch site.rox 42 --set frmadvanced.Text9=0.01
#
# Each task writes shards/NNNN (made here, so no folder needs to exist
# first); Slurm's own log of a task goes to cragwend-shard-JOB_TASK.log in
# the submit folder, never into shards/, which holds only shard folders.
# RUNNER names the runner (default: cragwend-run on the PATH);
# ROCKS_PER_SHARD the rocks of a task (default 10000).
#SBATCH --job-name=cragwend-shards
#SBATCH --array=0-99
#SBATCH --cpus-per-task=8
#SBATCH --mem=4G
#SBATCH --time=00:30:00
#SBATCH --output=cragwend-shard-%A_%a.log
set -eu

if [ $# -lt 2 ]; then
  echo "usage: sbatch $0 PROJECT.rox SEED [more options of cragwend-run]" >&2
  exit 2
fi
project=$1
seed=$2
shift 2
runner=${RUNNER:-cragwend-run}
rocks_per_shard=${ROCKS_PER_SHARD:-10000}
task=${SLURM_ARRAY_TASK_ID:?run this script with sbatch --array}
first=$((task * rocks_per_shard + 1))

mkdir -p shards
exec "$runner" "$project" "$@" --seed "$seed" --threads "${SLURM_CPUS_PER_TASK:-1}" \
  --rocks "$rocks_per_shard" --first-rock "$first" --pictures none \
  --out "shards/$(printf '%04d' "$task")"
